/*
 * Checks the game commands that players send by HTTP RPC or over a socket: chips, credit limits,
 * metrics, rewards and stored collections. An answer is an envelope with `error` and `jsonData`,
 * and Data unpacks the second. SetUp starts a server with one tester id, logs in an ordinary
 * player and connects a socket. Options take effect only through Start, so tests that need others
 * start a server of their own.
 */
#include <gtest/gtest.h>

#include "tests/server/support/ServerFixture.h"

namespace server_test {
namespace {

// `jsonData` is a string that itself holds JSON, hence the second parse. An empty string makes the
// parse throw, so the test of dropped replies compares `jsonData` directly.
Json Data(const Json& envelope) { return Json::parse(envelope["jsonData"].get<std::string>()); }

class CommandsTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    auto options = Options();
    // The role is tied to the device id before the server starts. Player `a` logs in with another
    // id and so remains an ordinary player.
    options.roles["device-tester-0001"] = 1;
    Start(options);
    a = Login("device-0000000001");
    socket = Connect(a);
  }
  Player a;
  std::unique_ptr<TestSocket> socket;
};

TEST_F(CommandsTest, HttpRpcUsesTheDoubleEncodedPayload) {
  auto reply = HttpRpc(a, "ping", "{}");
  ASSERT_EQ(reply.status, 200) << reply.body;
  EXPECT_FALSE(reply.json().contains("id"));
  // The result lies three layers deep: the reply body holds `payload` as a string, that string
  // holds the envelope, and the envelope's `jsonData` is again a string of JSON.
  const Json envelope = Json::parse(reply.json()["payload"].get<std::string>());
  EXPECT_EQ(envelope["error"], "");
  EXPECT_EQ(Data(envelope)["value"], "pong");

  // Without `unwrap` the body must be a JSON string containing the JSON text, so a bare object is
  // refused before the command runs.
  auto object = http->WithToken("POST", "/v2/rpc/ping?", "{}", a.token);
  EXPECT_EQ(object.status, 400);
  EXPECT_EQ(object.json()["error"], "json: cannot unmarshal object into Go value of type string");
  EXPECT_EQ(object.json()["code"], 3);

  auto unknown = HttpRpc(a, "nothing", "{}");
  EXPECT_EQ(unknown.status, 404);
  EXPECT_EQ(unknown.json()["message"], "RPC function not found");
  EXPECT_EQ(HttpRpc(a, "PING", "{}").status, 200) << "ids are looked up in lower case";

  // With `unwrap` the bare object is accepted and the reply body is the envelope itself, so a
  // single parse reaches `error`.
  auto raw = http->Send("POST", "/v2/rpc/ping?unwrap&", "{}", {{"Authorization", "Bearer " + a.token}});
  EXPECT_EQ(Json::parse(raw.body)["error"], "") << "unwrap passes the body and the result through";
  EXPECT_EQ(raw.headers["content-type"], "application/json");

  // The body here is well formed, a quoted string, so the 401 comes from the absent credentials.
  EXPECT_EQ(http->Send("POST", "/v2/rpc/ping?", "\"{}\"").status, 401);
}

TEST_F(CommandsTest, SocketRpcEchoesTheIdAndReportsErrors) {
  // The id is found regardless of case, yet it is echoed exactly as the client sent it.
  Json reply = socket->Request({{"rpc", {{"id", "Ping"}, {"payload", "{}"}}}});
  EXPECT_EQ(reply["rpc"]["id"], "Ping");
  EXPECT_EQ(Data(Json::parse(reply["rpc"]["payload"].get<std::string>()))["value"], "pong");

  reply = socket->Request({{"rpc", {{"id", "nothing"}}}});
  EXPECT_EQ(reply["error"]["code"], 6);
  EXPECT_EQ(reply["error"]["message"], "RPC function not found");
  reply = socket->Request({{"rpc", {{"payload", "{}"}}}});
  EXPECT_EQ(reply["error"]["code"], 3);
  EXPECT_EQ(reply["error"]["message"], "RPC ID must be set");

  const Json bad = Command(*socket, "addCurrency", "not json");
  EXPECT_EQ(Data(bad)["Code"], 1) << "an unreadable body is a bad request";
}

// Does not derive from CommandsTest, whose SetUp would already have started a server without the
// dropped reply.
class DroppedRepliesTest : public ServerFixture {};

TEST_F(DroppedRepliesTest, ACommandWhoseReplyIsDroppedIsCarriedOutAndAnsweredEmpty) {
  auto options = Options();
  options.droppedReplies = {"addCurrency"};
  Start(options);
  Player player = Login("device-0000000001");
  auto socket = Connect(player);
  const Json dropped = Command(*socket, "addCurrency", {{"amount", 500}});
  EXPECT_EQ(dropped["jsonData"], "");
  EXPECT_EQ(dropped["error"], "");
  // A second command makes the first one's effect visible: 500 - 100 = 400. Had the dropped
  // command not run, there would be no chips to take.
  const Json taken = Command(*socket, "subCurrency", {{"amount", 100}});
  EXPECT_EQ(Data(taken)["amount"], 400) << "the dropped command was carried out; the others are answered";
}

TEST_F(CommandsTest, ChipsChangeOnlyByValidAmountsAndNeverBelowZero) {
  struct Case {
    std::string command;
    Json body;
    int code;  // 0: done
    int balance;
  };
  // The rows share one balance, so their order matters: 500, then 300, which each refused row must
  // leave alone until the last takes exactly 300. 301 is one chip too many. 4294967296 is 2^32,
  // which would become 0 if cut to 32 bits, and 2147483647 fits an int but overflows it when added
  // to 300.
  const Case cases[] = {
      {"addCurrency", {{"amount", 500}}, 0, 500},
      {"subCurrency", {{"amount", 200}}, 0, 300},
      {"subCurrency", {{"amount", 301}}, 6, 300},
      {"addCurrency", {{"amount", 0}}, 3, 300},
      {"addCurrency", {{"amount", -50}}, 3, 300},
      {"subCurrency", {{"amount", -50}}, 3, 300},
      {"addCurrency", {{"amount", 2.5}}, 3, 300},
      {"addCurrency", {{"amount", "100"}}, 3, 300},
      {"addCurrency", Json::object(), 3, 300},
      {"addCurrency", {{"amount", 4294967296LL}}, 3, 300},
      {"addCurrency", {{"amount", 2147483647}}, 3, 300},
      {"subCurrency", {{"amount", 300}}, 0, 0},
  };
  for (const auto& c : cases) {
    const Json reply = Command(*socket, c.command, c.body);
    if (c.code == 0) {
      EXPECT_EQ(reply["error"], "") << c.command << " " << c.body.dump();
      EXPECT_EQ(Data(reply)["amount"], c.balance);
    } else {
      // A refused command fills both parts of the envelope: a text in `error` and a number under
      // `Code` in `jsonData`.
      EXPECT_FALSE(reply["error"].get<std::string>().empty()) << c.command << " " << c.body.dump();
      EXPECT_EQ(Data(reply)["Code"], c.code) << c.command << " " << c.body.dump();
    }
    // Reads the stored balance separately, so a refused command that still changed the chips would
    // be noticed.
    EXPECT_EQ(Chips(a), c.balance) << c.command << " " << c.body.dump();
  }
  const Json record = ReadObject(a, "RemoteWallet", "D", a.userId);
  EXPECT_EQ(record["permission_read"], 1);
  EXPECT_FALSE(record.contains("permission_write"));
  EXPECT_TRUE(ReadObject(Login("device-0000000002"), "RemoteWallet", "D", a.userId).is_null())
      << "nobody else reads the chips";
}

TEST_F(CommandsTest, ChipsStayWithinTheirLimit) {
  // 2147483000 + 1000 is 353 above the largest 32-bit int. The whole credit is refused and the
  // balance is not topped up to the limit.
  GiveChips(a, 2147483000);
  const Json reply = Command(*socket, "addCurrency", {{"amount", 1000}});
  EXPECT_EQ(Data(reply)["Code"], 3);
  EXPECT_EQ(Chips(a), 2147483000);
}

TEST_F(CommandsTest, AClientsCreditIsAtMostTheLargestOfferAndThreeVideosADay) {
  // SetUp has already started a server, so it is stopped first, and the changed data directory
  // keeps its records away from the new one.
  server->Stop();
  auto options = Options();
  options.dataDir += "-limits";
  options.maxChipsCredit = 13000;
  options.videoChips = 400;
  options.videoCreditsPerDay = 3;
  Start(options);
  Player p = Login("device-0000000005");
  // Returns 0 for a credit or the refusal's code. It captures `p` by reference, so after the later
  // login it uses the new token.
  auto credit = [&](int amount) {
    auto reply = HttpRpc(p, "addCurrency", Json{{"amount", amount}}.dump());
    EXPECT_EQ(reply.status, 200) << reply.body;
    const Json envelope = Json::parse(reply.json()["payload"].get<std::string>());
    return envelope["error"] == "" ? 0 : Data(envelope)["Code"].get<int>();
  };
  struct Case {
    int amount;
    int code;  // 0: credited
    int balance;
  };
  // 13001 is one above the largest offer and 13000 is just allowed. Amounts of 400 count as video
  // credits: three bring the balance to 13000 + 3 * 400 = 14200 and the fourth gets code 8. An
  // amount of 1000 is no video credit, so it still passes and gives 15200.
  const Case cases[] = {
      {1000000000, 3, 0}, {13001, 3, 0},      {13000, 0, 13000}, {400, 0, 13400},
      {400, 0, 13800},    {400, 0, 14200},    {400, 8, 14200},   {1000, 0, 15200},  // purchases go on
  };
  for (const Case& c : cases) {
    EXPECT_EQ(credit(c.amount), c.code) << c.amount;
    EXPECT_EQ(Chips(p), c.balance) << c.amount;
  }
  EXPECT_TRUE(ReadObject(p, "RemoteWallet", "VideoCredits", p.userId).is_null()) << "the count is the server's own";
  server->AdvanceClock(86400);
  // The jump of a day outlasts the access token, so the player logs in again before asking for
  // more.
  p = Login("device-0000000005");
  EXPECT_EQ(credit(400), 0) << "a new day";
  EXPECT_EQ(Chips(p), 15600);
}

TEST_F(CommandsTest, MetricsAreKept) {
  EXPECT_EQ(Command(*socket, "saveMetrics", {{"eventName", "levelUp"}, {"jsonData", "{\"a\":\"1\"}"}})["error"], "");
  // The event name must be present and must be a string; both faults give code 3.
  EXPECT_EQ(Data(Command(*socket, "saveMetrics", {{"jsonData", "{}"}}))["Code"], 3);
  EXPECT_EQ(Data(Command(*socket, "saveMetrics", {{"eventName", 5}}))["Code"], 3);
}

TEST_F(CommandsTest, OnlyTestersMayInviteAFakeFriend) {
  EXPECT_EQ(Data(Command(*socket, "inviteFakeFriend", Json::object()))["Code"], 2);
  // The empty list shows that the refused invitation left no entry behind.
  EXPECT_TRUE(Data(Command(*socket, "rewardsList", Json::object()))["rewards"].empty());

  // This id was given its role in SetUp, and the role shows up as a record that the player can
  // read.
  const Player tester = Login("device-tester-0001");
  EXPECT_EQ(Json::parse(ReadObject(tester, "UserData", "UserRole", tester.userId)["value"].get<std::string>())["role"], 1);
  auto testerSocket = Connect(tester);
  EXPECT_EQ(Command(*testerSocket, "inviteFakeFriend", Json::object())["error"], "");
  const Json rewards = Data(Command(*testerSocket, "rewardsList", Json::object()))["rewards"];
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_TRUE(rewards[0]["isEnabled"].get<bool>());
}

TEST_F(CommandsTest, CollectionsAreCountedAndEmptiedByTheirOwnerOnly) {
  // The additional pair of braces makes `objects` an array, here of two objects, as the storage
  // call expects.
  http->WithToken("PUT", "/v2/storage",
                  Json{{"objects", {{{"collection", "Bag"}, {"key", "a"}, {"value", "{}"}},
                                    {{"collection", "Bag"}, {"key", "b"}, {"value", "{}"}}}}}.dump(),
                  a.token);
  auto count = [&] {
    auto reply = HttpRpc(a, "collectionCount", Json{{"value", "Bag"}}.dump());
    return Data(Json::parse(reply.json()["payload"].get<std::string>()))["value"].get<int>();
  };
  EXPECT_EQ(count(), 2);
  HttpRpc(a, "removeFromCollection", Json{{"collection", "Bag"}, {"elementKey", "a"}}.dump());
  EXPECT_EQ(count(), 1);

  // The balance is made non-zero first, so that a wallet removed by the next call would show as
  // lost chips.
  GiveChips(a, 10);
  auto refused = HttpRpc(a, "removeFromCollection", Json{{"collection", "RemoteWallet"}, {"elementKey", "D"}}.dump());
  EXPECT_EQ(Data(Json::parse(refused.json()["payload"].get<std::string>()))["Code"], 2);
  EXPECT_EQ(Chips(a), 10);
}

}  // namespace
}  // namespace server_test
