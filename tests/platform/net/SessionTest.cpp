/*
 * Builds tokens with the static FakeNakamaServer::MakeToken, so no server runs, and checks what
 * Session reads out of them. Expiry is judged in two ways, against a moment passed in and against
 * the game clock, which the test moves by hand. The rest covers what must not happen: a malformed
 * token being accepted, or a token showing up in an error or in the text form.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/Exceptions.h"
#include "platform/engine/time/Clock.h"
#include "platform/engine/time/TimeSpan.h"
#include "platform/net/client/Session.h"
#include "tests/platform/net/FakeNakamaServer.h"
#include "tests/support/EngineTest.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using engine::net::Session;
using net_test::FakeNakamaServer;

namespace {

class SessionTest : public testing_support::EngineTest {};

constexpr int64_t kExpiry = 1768478400;  // 2026-01-15 12:00:00 UTC

TEST_F(SessionTest, ReadsTheClaimsOfBothTokens) {
  const std::string token = FakeNakamaServer::MakeToken("6f3c-uid", "abcDEFghiJ", kExpiry, {{"k", "v"}});
  // An hour later than the auth token, so that mixing up the two expiry times would show.
  const std::string refresh = FakeNakamaServer::MakeToken("6f3c-uid", "abcDEFghiJ", kExpiry + 3600);
  const Session session(token, refresh, true);
  EXPECT_EQ(session.UserId(), "6f3c-uid");
  EXPECT_EQ(session.Username(), "abcDEFghiJ");
  EXPECT_EQ(session.Vars(), (std::map<std::string, std::string>{{"k", "v"}}));
  EXPECT_EQ(session.ExpireTime(), kExpiry);
  EXPECT_EQ(session.RefreshExpireTime(), kExpiry + 3600);
  EXPECT_TRUE(session.Created());
  EXPECT_EQ(session.AuthToken(), token);

  // With the auth token alone there is no refresh token: its expiry reads 0 and counts as expired.
  const Session restored = Session::Restore(token);
  EXPECT_FALSE(restored.Created());
  EXPECT_EQ(restored.RefreshExpireTime(), 0);
  EXPECT_TRUE(restored.IsRefreshExpired());
}

TEST_F(SessionTest, ReadsPayloadsInTheUrlSafeAlphabet) {
  // Names of these characters put '-' and '_' into the base64url payload.
  const std::string name = "a>>>???~~~b";
  // In a run of three equal characters one always falls on the third byte of a base64 group, where
  // its low six bits form a digit of their own: 62 ('-') for '>' and '~', 63 ('_') for '?'.
  const std::string token = FakeNakamaServer::MakeToken("uid", name, kExpiry);
  const std::string payload = token.substr(token.find('.') + 1, token.rfind('.') - token.find('.') - 1);
  // Without one of the two characters the standard alphabet would read the token as well, and the
  // test would prove nothing.
  ASSERT_NE(payload.find_first_of("-_"), std::string::npos);
  EXPECT_EQ(Session::Restore(token).Username(), name);
}

TEST_F(SessionTest, ExpiresWhenTheExpiryLiesBeforeTheMoment) {
  const Session session = Session::Restore(FakeNakamaServer::MakeToken("uid", "name", kExpiry));
  const DateTime expiry(2026, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_FALSE(session.HasExpired(expiry.Add(TimeSpan::FromSeconds(-1))));
  // The comparison is strict: at the very second of the expiry the session is still valid.
  EXPECT_FALSE(session.HasExpired(expiry));
  EXPECT_TRUE(session.HasExpired(expiry.Add(TimeSpan::FromSeconds(1))));
}

TEST_F(SessionTest, IsExpiredFollowsTheGameClock) {
  const DateTime now = engine::Clock::UtcNow();
  // Turns ticks since year 1 into Unix seconds. The division drops the fraction of a second, so
  // the token expires between 59 and 60 seconds from now, and advancing by 61 is past it in either
  // case.
  const int64_t unixNow = (now.Ticks() - 621'355'968'000'000'000LL) / TimeSpan::TicksPerSecond;
  const Session session = Session::Restore(FakeNakamaServer::MakeToken("uid", "name", unixNow + 60));
  EXPECT_FALSE(session.IsExpired());
  engine::Clock::Advance(TimeSpan::FromSeconds(61));
  EXPECT_TRUE(session.IsExpired());
}

TEST_F(SessionTest, MalformedTokensAreRejectedWithoutQuotingThem) {
  const std::string notAnObject = "eyJ4IjoxfQ.WzEsMl0.c2ln";  // payload [1,2]
  const std::string badExpiry = "eyJ4IjoxfQ.eyJleHAiOiJzb29uIn0.c2ln";  // {"exp":"soon"}
  // The cases run from too few parts and too many, through a payload that is not base64, to
  // payloads that decode but hold an array or a textual expiry.
  for (const std::string& token : {std::string(""), std::string("secret"), std::string("secret.part"),
                                  std::string("a.!!!!.c"), std::string("a.b.c.d"), notAnObject, badExpiry}) {
    try {
      Session::Restore(token);
      ADD_FAILURE() << "accepted: " << token;
    } catch (const engine::ArgumentException& e) {
      // Searching for an empty string succeeds in any text, so the check could not hold for one.
      if (!token.empty()) {
        EXPECT_EQ(std::string(e.what()).find(token), std::string::npos) << e.what();
      }
    }
  }
  const std::string good = FakeNakamaServer::MakeToken("uid", "name", kExpiry);
  // The refresh token is parsed in the constructor as well; a good auth token does not excuse it.
  EXPECT_THROW(Session(good, "not-a-jwt"), engine::ArgumentException);
}

TEST_F(SessionTest, TextFormLeavesOutTheTokens) {
  const std::string token = FakeNakamaServer::MakeToken("6f3c-uid", "name", kExpiry);
  // One second later, so that the two tokens are different strings and each search below means
  // something.
  const std::string refresh = FakeNakamaServer::MakeToken("6f3c-uid", "name", kExpiry + 1);
  const std::string text = Session(token, refresh).ToString();
  EXPECT_NE(text.find("6f3c-uid"), std::string::npos);
  EXPECT_EQ(text.find(token), std::string::npos);
  EXPECT_EQ(text.find(refresh), std::string::npos);
}

}  // namespace
