/*
 * Checks friend codes from redeeming to claiming. A guest sends the host's username as the code,
 * the host is notified and gains a reward entry, and the host then claims it with `confirmReward`.
 * The small helpers send these commands over a socket and unpack the answers. An entry exists only
 * after a code was redeemed, so each claim follows an invite.
 */
#include <gtest/gtest.h>

#include "tests/server/support/ServerFixture.h"

namespace server_test {
namespace {

class InviteTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    auto options = Options();
    // Two rewards are enough for a third friend to go past the last one.
    options.inviteRewardsCount = 2;
    Start(options);
  }
  static Json Data(const Json& envelope) { return Json::parse(envelope["jsonData"].get<std::string>()); }
  Json Invite(TestSocket& s, const std::string& code) { return Command(s, "invite", {{"username", code}}); }
  Json Rewards(TestSocket& s) { return Data(Command(s, "rewardsList", Json::object())); }
};

TEST_F(InviteTest, RedeemingAFriendsCodeGivesTheFriendAClaimableReward) {
  const Player host = Login("device-host-00001");
  const Player guest = Login("device-guest-0001");
  auto hostSocket = Connect(host);
  auto guestSocket = Connect(guest);

  Json list = Rewards(*guestSocket);
  EXPECT_EQ(list["friendCode"], "");
  EXPECT_TRUE(list["rewards"].empty());

  const Json reply = Invite(*guestSocket, host.username);
  ASSERT_EQ(reply["error"], "") << reply.dump();
  EXPECT_EQ(Data(reply)["value"], host.username);
  EXPECT_EQ(Rewards(*guestSocket)["friendCode"], host.username);

  // The host's socket was connected before the code was redeemed, so the notice arrives there
  // unasked, not as the answer to a command.
  auto note = hostSocket->Next();
  ASSERT_TRUE(note) << "the host hears of the new friend";
  const Json n = (*note)["notifications"]["notifications"][0];
  EXPECT_EQ(n["subject"], "Friend joined");
  EXPECT_EQ(n["sender_id"], guest.userId);
  EXPECT_EQ(Json::parse(n["content"].get<std::string>())["username"], guest.username);

  const Json entries = Rewards(*hostSocket)["rewards"];
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["sortOrder"], 1);
  EXPECT_EQ(entries[0]["rewardId"], 1);
  EXPECT_TRUE(entries[0]["isEnabled"].get<bool>());
  EXPECT_FALSE(entries[0]["isRecieved"].get<bool>());
  EXPECT_TRUE(Rewards(*guestSocket)["rewards"].empty()) << "the guest's list holds the guest's own friends";

  EXPECT_EQ(Command(*hostSocket, "confirmReward", {{"id", 1}})["error"], "");
  EXPECT_TRUE(Rewards(*hostSocket)["rewards"][0]["isRecieved"].get<bool>());
  // Claiming does not remove the entry: it stays in the list marked as received, and that mark
  // leads to the refusal.
  const Json again = Command(*hostSocket, "confirmReward", {{"id", 1}});
  EXPECT_EQ(Data(again)["Code"], 2) << "a reward is claimed once";
}

TEST_F(InviteTest, CodesAreCheckedAndUsedOnce) {
  const Player host = Login("device-host-00001");
  const Player other = Login("device-other-0001");
  const Player guest = Login("device-guest-0001");
  auto s = Connect(guest);
  struct Case {
    std::string code;
    int expected;
  };
  // An empty code is a bad argument, while an unknown name and the guest's own name both count as
  // no usable code. None of these attempts uses up the guest's one code, since the valid one below
  // still works.
  const Case cases[] = {{"", 3}, {"NoSuchCode", 9}, {guest.username, 9}};
  for (const auto& c : cases) EXPECT_EQ(Data(Invite(*s, c.code))["Code"], c.expected) << c.code;
  EXPECT_EQ(Data(Command(*s, "invite", Json::object()))["Code"], 3);

  std::string lowered = host.username;
  for (char& ch : lowered) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  EXPECT_EQ(Invite(*s, lowered)["error"], "") << "codes are read regardless of case";
  EXPECT_EQ(Data(Invite(*s, other.username))["Code"], 4) << "one code per player";
  // Even the code that was already accepted is refused when sent again.
  EXPECT_EQ(Data(Invite(*s, host.username))["Code"], 4);
  // The list shows the host's name as registered, not the lower-case form that was sent.
  EXPECT_EQ(Rewards(*s)["friendCode"], host.username);
}

TEST_F(InviteTest, ClaimsNeedTheirOwnEntryAndTheLastRewardStandsForEveryFurtherFriend) {
  const Player host = Login("device-host-00001");
  // Each player may redeem one code, so three friends need three logins.
  for (int i = 0; i < 3; ++i) {
    auto guest = Connect(Login("device-guest-000" + std::to_string(i)));
    ASSERT_EQ(Invite(*guest, host.username)["error"], "");
  }
  // The host connects only now, so the entries must have been stored while the host had no socket
  // open.
  auto hostSocket = Connect(host);
  const Json entries = Rewards(*hostSocket)["rewards"];
  ASSERT_EQ(entries.size(), 3u);
  // The reward id is the friend's position capped at 2, so positions 1, 2, 3 give 1, 2, 2, while
  // `sortOrder` goes on counting.
  EXPECT_EQ(entries[0]["rewardId"], 1);
  EXPECT_EQ(entries[1]["rewardId"], 2);
  EXPECT_EQ(entries[2]["rewardId"], 2) << "capped at the number of rewards";
  EXPECT_EQ(entries[2]["sortOrder"], 3);

  const Player stranger = Login("device-stranger-01");
  auto strangerSocket = Connect(stranger);
  // The id is looked up among the caller's own entries, and the stranger has none.
  EXPECT_EQ(Data(Command(*strangerSocket, "confirmReward", {{"id", 1}}))["Code"], 3) << "not the stranger's entry";
  EXPECT_FALSE(Rewards(*hostSocket)["rewards"][0]["isRecieved"].get<bool>());
  EXPECT_EQ(Data(Command(*hostSocket, "confirmReward", {{"id", 9}}))["Code"], 3);
  // The id must be a number: the text "1" is refused although entry 1 exists.
  EXPECT_EQ(Data(Command(*hostSocket, "confirmReward", {{"id", "1"}}))["Code"], 3);
  // The id to claim is the entry's `sortOrder`: 3 is accepted here although no entry has 3 as its
  // `rewardId`.
  EXPECT_EQ(Command(*hostSocket, "confirmReward", {{"id", 3}})["error"], "");
}

}  // namespace
}  // namespace server_test
