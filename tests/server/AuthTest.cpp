/*
 * Checks device login, the server key, access and refresh tokens, account changes and the log
 * through real HTTP requests. SetUp starts a server for each test, which then sends requests
 * through `http` and reads the returned tokens with Claims. Expiry is tested by moving the
 * server's clock instead of waiting, so the order of steps matters: a token issued before a jump
 * is judged at the later time.
 */
#include <gtest/gtest.h>

#include "tests/server/support/ServerFixture.h"

namespace server_test {
namespace {

class AuthTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    Start();
  }
  // The query goes straight after the `?` and may be empty, while the device id travels in the
  // JSON body as `id`.
  HttpReply Auth(const std::string& query, const std::string& deviceId) {
    return http->WithKey("POST", "/v2/account/authenticate/device?" + query, Json{{"id", deviceId}}.dump());
  }
};

TEST_F(AuthTest, ADeviceGetsAnAccountWithARandomNameAndLogsBackIntoIt) {
  auto first = Auth("create=true&", "device-0000000001");
  ASSERT_EQ(first.status, 200) << first.body;
  EXPECT_TRUE(first.json()["created"].get<bool>());
  const Json claims = Claims(first.json()["token"]);
  // 36 characters is the length of a UUID in its hyphenated text form.
  EXPECT_EQ(claims["uid"].get<std::string>().size(), 36u);
  const std::string name = claims["usn"];
  ASSERT_EQ(name.size(), 10u);
  // The cast is needed because isalpha has undefined behaviour for a negative char.
  for (char c : name) EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c))) << name;
  // Both times are in seconds. The access token must last at least one hour and the refresh token
  // at least two, the latter also counted from the access token's `iat`.
  EXPECT_GE(claims["exp"].get<int64_t>() - claims["iat"].get<int64_t>(), 3600) << "clients refresh tokens under an hour";
  EXPECT_GE(Claims(first.json()["refresh_token"])["exp"].get<int64_t>() - claims["iat"].get<int64_t>(), 7200);

  // The device is known by now, so the username in the query has no effect: `uid` and `usn` come
  // back as they were, and only `tid` changes.
  auto again = Auth("create=true&username=Ignored&", "device-0000000001");
  ASSERT_EQ(again.status, 200);
  EXPECT_FALSE(again.json().contains("created")) << "false is left out";
  EXPECT_EQ(Claims(again.json()["token"])["uid"], claims["uid"]);
  EXPECT_EQ(Claims(again.json()["token"])["usn"], name);
  EXPECT_NE(Claims(again.json()["token"])["tid"], claims["tid"]) << "each login is a session of its own";
}

TEST_F(AuthTest, DeviceIdsAndNamesAreChecked) {
  struct Case {
    std::string query, device;
    int status;
    std::string message;
  };
  // This player must exist before the table runs, since the 409 row asks for a name already in
  // use.
  const std::string takenName = Login("device-taken-name").username;
  // The ids are chosen to fail one rule at a time. 129 bytes is one above the limit, and the id
  // with spaces has 19 bytes, so it passes the length check and is refused for its spaces alone.
  const Case cases[] = {
      {"", "", 400, "Device ID is required."},
      {"", "short", 400, "Device ID invalid, must be 10-128 bytes."},
      {"", std::string(129, 'x'), 400, "Device ID invalid, must be 10-128 bytes."},
      {"", "with a space inside", 400, "Device ID invalid, no spaces or control characters allowed."},
      {"create=false&", "device-never-seen", 404, "User account not found."},
      {"username=" + takenName + "&", "device-new-000001", 409, "Username is already in use."},
  };
  for (const auto& c : cases) {
    auto reply = Auth(c.query, c.device);
    EXPECT_EQ(reply.status, c.status) << c.device << " " << reply.body;
    // The default "" turns a reply without a message into a failed comparison instead of an
    // exception.
    EXPECT_EQ(reply.json().value("message", ""), c.message) << c.device;
  }
  auto named = Auth("username=Chosen_Name&", "device-new-000002");
  ASSERT_EQ(named.status, 200);
  EXPECT_EQ(Claims(named.json()["token"])["usn"], "Chosen_Name");
  EXPECT_EQ(Auth("username=chosen_name&", "device-new-000003").status, 409) << "names are unique whatever their case";
}

// Tries three kinds of wrong credentials on the same valid body: none at all, a different key, and
// a player's valid access token where the server key is expected. The body is the same each time,
// so the 401 can only come from the credentials.
TEST_F(AuthTest, TheServerKeyIsRequired) {
  const std::string body = Json{{"id", "device-0000000001"}}.dump();
  auto none = http->Send("POST", "/v2/account/authenticate/device?", body);
  EXPECT_EQ(none.status, 401);
  EXPECT_EQ(none.json()["message"], "Server key required");
  EXPECT_EQ(none.json()["code"], 16);
  EXPECT_EQ(none.headers["www-authenticate"], "Server key required");
  auto wrong = http->WithKey("POST", "/v2/account/authenticate/device?", body, "defaultkey");
  EXPECT_EQ(wrong.status, 401);
  EXPECT_EQ(wrong.json()["message"], "Server key invalid");
  auto bearer = http->WithToken("POST", "/v2/account/authenticate/device?", body, Login("device-0000000002").token);
  EXPECT_EQ(bearer.status, 401);
}

TEST_F(AuthTest, SessionsAreCheckedOnEveryCallAndExpire) {
  const Player p = Login("device-0000000001");
  EXPECT_EQ(http->WithToken("GET", "/v2/account", "", p.token).status, 200);
  EXPECT_EQ(http->Send("GET", "/v2/account", "").json()["message"], "Auth token required");

  std::string forged = p.token;
  // Swaps one character of the signature, picking 'B' if it is already 'A' so that the token
  // really changes. The very last character would be a poor choice: a 32-byte signature fills 43
  // base64 characters, and the last one carries two unused bits, so some changes there decode to
  // the same bytes.
  forged[forged.size() - 3] = forged[forged.size() - 3] == 'A' ? 'B' : 'A';
  EXPECT_EQ(http->WithToken("GET", "/v2/account", "", forged).json()["message"], "Auth token invalid");
  EXPECT_EQ(http->WithToken("GET", "/v2/account", "", p.refreshToken).status, 401)
      << "a refresh token is signed with the other key";

  // The access token was accepted above, so the 401 after this jump is due to its age alone.
  server->AdvanceClock(7200);
  EXPECT_EQ(http->WithToken("GET", "/v2/account", "", p.token).status, 401);
}

TEST_F(AuthTest, RefreshKeepsTheSessionAndItsVars) {
  auto login = http->WithKey("POST", "/v2/account/authenticate/device?",
                             Json{{"id", "device-0000000001"}, {"vars", {{"k", "v"}}}}.dump());
  const std::string refresh = login.json()["refresh_token"];
  const Json before = Claims(login.json()["token"]);
  EXPECT_EQ(before["vrs"]["k"], "v");

  server->AdvanceClock(7300);  // the access token has expired, the refresh token has not
  auto renewed = http->WithKey("POST", "/v2/account/session/refresh", Json{{"token", refresh}}.dump());
  ASSERT_EQ(renewed.status, 200) << renewed.body;
  const Json after = Claims(renewed.json()["token"]);
  // A refresh continues the session, so `tid` stays the same here, unlike a second login, which
  // gets a new one.
  EXPECT_EQ(after["tid"], before["tid"]);
  EXPECT_EQ(after["uid"], before["uid"]);
  EXPECT_EQ(after["vrs"]["k"], "v");
  EXPECT_EQ(http->WithToken("GET", "/v2/account", "", renewed.json()["token"]).status, 200);

  // Sending an empty `vars` object replaces the session's vars, whereas leaving `vars` out, as in
  // the first refresh, keeps them. The same refresh token works a second time, so using it does
  // not spend it.
  auto replaced = http->WithKey("POST", "/v2/account/session/refresh", Json{{"token", refresh}, {"vars", Json::object()}}.dump());
  EXPECT_FALSE(Claims(replaced.json()["token"]).contains("vrs"));

  EXPECT_EQ(http->WithKey("POST", "/v2/account/session/refresh", "{}").status, 400);
  auto bad = http->WithKey("POST", "/v2/account/session/refresh", Json{{"token", "a.b.c"}}.dump());
  EXPECT_EQ(bad.status, 401);
  EXPECT_EQ(bad.json()["message"], "Refresh token invalid or expired.");
  // Together with the earlier jump the clock is now 7300 + 86400 = 93700 seconds past the login,
  // beyond the life of the refresh token.
  server->AdvanceClock(86400);
  EXPECT_EQ(http->WithKey("POST", "/v2/account/session/refresh", Json{{"token", refresh}}.dump()).status, 401);
}

TEST_F(AuthTest, TheAccountCanBeReadAndRenamed) {
  const Player a = Login("device-0000000001");
  const Player b = Login("device-0000000002");
  Json account = http->WithToken("GET", "/v2/account", "", a.token).json();
  EXPECT_EQ(account["user"]["id"], a.userId);
  EXPECT_EQ(account["user"]["username"], a.username);
  EXPECT_EQ(account["devices"][0]["id"], "device-0000000001");

  // The name belongs to the second player, so the change is refused with the same status as a
  // taken name at login.
  EXPECT_EQ(http->WithToken("PUT", "/v2/account", Json{{"username", b.username}}.dump(), a.token).status, 409);
  auto renamed = http->WithToken("PUT", "/v2/account", Json{{"username", "NewName"}, {"display_name", "Ann"}}.dump(), a.token);
  EXPECT_EQ(renamed.status, 200);
  EXPECT_EQ(renamed.body, "{}");
  // The token from before the rename still opens the account, though its claims were made under
  // the old name.
  account = http->WithToken("GET", "/v2/account", "", a.token).json();
  EXPECT_EQ(account["user"]["username"], "NewName");
  EXPECT_EQ(account["user"]["display_name"], "Ann");
}

TEST_F(AuthTest, HealthAndRoot) {
  EXPECT_EQ(http->Send("GET", "/healthcheck", "").body, "{}");
  auto root = http->Send("GET", "/", "");
  EXPECT_EQ(root.status, 200);
  EXPECT_TRUE(root.body.empty());
  EXPECT_EQ(http->Send("GET", "/v2/nothing", "").status, 404);
}

TEST_F(AuthTest, NoKeyOrTokenReachesTheLog) {
  const Player p = Login("device-0000000001");
  http->WithToken("GET", "/v2/account", "", p.token);
  // Puts the token in a socket's query too, so both the HTTP and the socket path have handled it
  // before the log is read.
  TestSocket::Open(port, "token=" + p.token);
  const std::string text = ServerLogText();
  // These two lines must be found first: they prove that the log was captured, without which the
  // search for secrets below would pass on empty text.
  EXPECT_NE(text.find("Listening on 127.0.0.1:"), std::string::npos);
  EXPECT_NE(text.find("New random session keys"), std::string::npos);
  for (const std::string& secret : {p.token, p.refreshToken, server->options().sessionKey,
                                   server->options().refreshKey, std::string("gamesrvkey")})
    EXPECT_EQ(text.find(secret), std::string::npos);
}

}  // namespace
}  // namespace server_test
