// The slot side of the development server: the shared "SlotsConfig", the
// scripted mode of the slot matches, and the machine's return to player.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "server/game/PayLines.h"
#include "server/game/SlotScript.h"
#include "server/game/SlotSimulation.h"
#include "tests/server/support/ServerFixture.h"

namespace server_test {
namespace {

using DevServer::PayLines;
using DevServer::ScriptedAnswer;

// Decoding stops at the first padding character; the few bits left in the buffer at that point are
// dropped.
std::string Base64Decode(const std::string& b64) {
  static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  unsigned buffer = 0;
  int bits = 0;
  for (char c : b64) {
    if (c == '=') break;
    buffer = (buffer << 6) | static_cast<unsigned>(alphabet.find(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      text += static_cast<char>((buffer >> bits) & 0xFF);
    }
  }
  return text;
}

struct Data {
  int64_t op = -100;  // none arrived
  Json payload;
};

// Each test starts with 1000 chips, inside an "Alice" match and with the greeting already read, so
// the first Next() in a test body returns the answer to what that test sent. Tests steer the
// answers by pushing entries to the server's slotScript() before they send a command.
class SlotScriptTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    Start();
    a = Login("device-0000000001");
    socket = Connect(a);
    GiveChips(a, 1000);
    const Json reply = Command(*socket, "joinSlots", {{"slot", "Alice"}});
    id = Json::parse(reply["jsonData"].get<std::string>())["value"];
    socket->Request({{"match_join", {{"match_id", id}}}});
    EXPECT_EQ(Next().op, 0);
  }
  void Bet(int bet = 1) {
    const Json message = {{"command", "bet"}, {"bet", bet}, {"lines", 40}, {"purchase", 0}};
    socket->SendText(Json{{"match_data_send",
                           {{"match_id", id}, {"op_code", "0"}, {"data", TestClient::Base64(message.dump())}}}}
                         .dump());
  }
  // The wait applies to each message, not to the whole call. Tests that expect silence pass a
  // short one and look for op -100, since the default would hold them up for five seconds.
  Data Next(std::chrono::milliseconds wait = std::chrono::seconds(5)) {
    for (int i = 0; i < 10; ++i) {
      auto message = socket->Next(wait);
      if (!message) break;
      if (!message->contains("match_data")) continue;
      const Json& d = (*message)["match_data"];
      Data out;
      out.op = d.contains("op_code") ? std::stoll(d["op_code"].get<std::string>()) : 0;
      const Json envelope = Json::parse(Base64Decode(d.value("data", "")));
      const std::string jsonData = envelope["jsonData"];
      // With exceptions off, text that is not JSON gives a discarded value, and the raw string is
      // kept as the payload instead of failing the test.
      out.payload = Json::parse(jsonData, nullptr, false);
      if (out.payload.is_discarded()) out.payload = jsonData;
      return out;
    }
    return {};
  }
  // Icons are listed reel by reel, three rows each, so the index is reel * 3 + row: index 7 is
  // reel 2, row 1. At most 15 ids may be given; a shorter list leaves the rest at 0, which is
  // itself an icon.
  static std::array<int, 15> Field(std::initializer_list<int> ids) {
    std::array<int, 15> f{};
    std::copy(ids.begin(), ids.end(), f.begin());
    return f;
  }

  Player a;
  std::unique_ptr<TestSocket> socket;
  std::string id;
};

TEST_F(SlotScriptTest, TheMatchesPlayTheSharedSlotsConfig) {
  const auto& settings = server->slotSettings();
  EXPECT_EQ(settings.minBet, 1);
  EXPECT_EQ(settings.maxBet, 100);
  EXPECT_EQ(settings.lines, 40);
  ASSERT_EQ(settings.payLines.size(), PayLines::All().size());
  // The order matters as well as the content, because the lines are compared index by index.
  for (size_t i = 0; i < settings.payLines.size(); ++i) {
    EXPECT_EQ(settings.payLines[i].name, PayLines::All()[i].name);
    EXPECT_EQ(settings.payLines[i].rows, PayLines::All()[i].rows);
  }
}

TEST_F(SlotScriptTest, ABadSlotsConfigStopsTheStart) {
  // The third text names row 3, one past the last of the rows 0 to 2. The fourth has a complete
  // line of five reels but announces two lines and lists one.
  const std::vector<std::string> bad = {
      "not json",
      R"({"minBet":0,"maxBet":2,"lines":1,"lineConfigs":[]})",
      R"({"minBet":1,"maxBet":2,"lines":1,"lineConfigs":[{"name":"1","items":[{"reel":0,"item":3}]}]})",
      R"({"minBet":1,"maxBet":2,"lines":2,"lineConfigs":[{"name":"1","items":[{"reel":0,"item":0},{"reel":1,"item":0},{"reel":2,"item":0},{"reel":3,"item":0},{"reel":4,"item":0}]}]})",
  };
  for (const std::string& text : bad) {
    std::string error;
    EXPECT_FALSE(PayLines::Parse(text, error)) << text;
    EXPECT_FALSE(error.empty());
  }
  // Goes through a whole server start as well, with the second bad text in a file. The second
  // server gets its own data directory because the fixture's server is still running on the first.
  const auto file = DataDir() / "bad.json";
  std::ofstream(file) << bad[1];
  DevServer::ServerOptions options = Options();
  options.dataDir = (DataDir() / "other").string();
  options.slotsConfigFile = file.string();
  DevServer::GameServer other(options);
  EXPECT_THROW(other.Start(), std::runtime_error);
}

TEST_F(SlotScriptTest, AScriptedFieldIsScoredAndPaid) {
  // Line "1" (row 1) full of icon 0: 750 times the line bet.
  server->slotScript().Push(a.userId, {Field({5, 0, 6, 7, 0, 8, 5, 0, 6, 7, 0, 8, 5, 0, 6}), {}, {}, 0, false, false});
  Bet(1);
  const Data answer = Next();
  ASSERT_EQ(answer.op, 1);
  EXPECT_EQ(answer.payload["combination"][1], 0);
  EXPECT_EQ(answer.payload["won"]["1"][0]["num"], 5);
  // An exact 750 also shows that no other line paid.
  EXPECT_EQ(answer.payload["slotWinAmount"], 750);
  EXPECT_EQ(answer.payload["winAmount"], 1000 - 40 + 750);
  EXPECT_EQ(Chips(a), 1710);
  EXPECT_EQ(server->slotScript().Pending(a.userId), 0u);
}

TEST_F(SlotScriptTest, ScriptedFreeSpinsAndBonusGame) {
  // Three free-spin icons and three bonus icons.
  server->slotScript().Push(a.username, {Field({11, 1, 2, 11, 4, 5, 11, 7, 8, 10, 3, 4, 10, 6, 10}), {}, {}, 0, false, false});
  Bet(2);
  const Data answer = Next();
  ASSERT_EQ(answer.op, 1);
  EXPECT_EQ(answer.payload["freeSpinsCount"], 10);
  ASSERT_TRUE(answer.payload.contains("bonusGameStages"));
  EXPECT_TRUE(answer.payload["bonusGameStages"].contains("bonus_win"));
}

TEST_F(SlotScriptTest, ForcedOpCodesAndVerbatimAnswers) {
  // Entries are used in the order they were pushed, one for each bet below.
  server->slotScript().Push(a.userId, {{}, {}, 2, 0, false, false});
  server->slotScript().Push(a.userId, {{}, {}, 3, 0, false, false});
  server->slotScript().Push(a.userId, {{}, std::string("{\"combination\":[1,2]}"), {}, 0, false, false});
  Bet();
  Data low = Next();
  EXPECT_EQ(low.op, 2);
  EXPECT_EQ(low.payload["balance"], 1000);
  Bet();
  EXPECT_EQ(Next().op, 3);
  Bet();
  Data verbatim = Next();
  EXPECT_EQ(verbatim.op, 1);
  // The two icons come through as written: a verbatim answer is not held to the 15 icons of a real
  // field.
  EXPECT_EQ(verbatim.payload["combination"].size(), 2u);
  EXPECT_EQ(Chips(a), 1000) << "forced replies take nothing";
}

TEST_F(SlotScriptTest, AWithheldAnswerWaitsForItsRelease) {
  ScriptedAnswer held;
  // Only the flag is set, so the answer is an ordinary spin whose sending is put off.
  held.withhold = true;
  server->slotScript().Push(a.userId, held);
  Bet();
  EXPECT_EQ(Next(std::chrono::milliseconds(200)).op, -100);
  // A held answer is counted here until Release sends it, after which the count is back to 0.
  EXPECT_EQ(server->slotScript().Held(a.userId), 1u);
  server->slotScript().Release(a.userId);
  EXPECT_EQ(Next().op, 1);
  EXPECT_EQ(server->slotScript().Held(a.userId), 0u);
}

TEST_F(SlotScriptTest, ADelayedAnswerArrivesLater) {
  ScriptedAnswer delayed;
  // Far below the five seconds that Next waits, so the late answer is still received.
  delayed.delaySeconds = 0.05;
  server->slotScript().Push(a.userId, delayed);
  Bet();
  EXPECT_EQ(Next().op, 1);
}

TEST_F(SlotScriptTest, TheScriptCanDropTheSocket) {
  ScriptedAnswer drop;
  drop.dropSocket = true;
  server->slotScript().Push(a.userId, drop);
  Bet();
  EXPECT_TRUE(socket->ClosedByServer());
  // The bet that met the dropped socket was not charged.
  EXPECT_EQ(Chips(a), 1000);
}

TEST_F(SlotScriptTest, EntriesOfAPurchaseAnswerTheNextAddBalanceOnly) {
  auto addBalance = [&](int chips) {
    const Json message = {{"command", "addBalance"}, {"bet", 0}, {"lines", 0}, {"purchase", chips}};
    socket->SendText(Json{{"match_data_send",
                           {{"match_id", id}, {"op_code", "0"}, {"data", TestClient::Base64(message.dump())}}}}
                         .dump());
  };
  // The two purchase entries are ahead of the bet in the queue and have to stay there, in order,
  // until an addBalance takes them.
  ScriptedAnswer held;
  held.command = "addBalance";
  held.withhold = true;
  server->slotScript().Push(a.userId, held);
  ScriptedAnswer refused;
  refused.command = "addBalance";
  refused.opCode = 3;
  server->slotScript().Push(a.userId, refused);
  Bet();
  EXPECT_EQ(Next().op, 1) << "a bet passes over the purchases' entries";
  addBalance(1000);
  EXPECT_EQ(Next(std::chrono::milliseconds(200)).op, -100);
  // 1000 less the stake of 40 plus the purchase of 1000 is 1960, which holds for a spin that wins
  // nothing. Withholding delays the reply, not the credit.
  EXPECT_EQ(Chips(a), 1000 - 40 + 1000) << "a held answer's purchase is credited";
  addBalance(500);
  EXPECT_EQ(Next().op, 3);
  EXPECT_EQ(Chips(a), 1960) << "a forced answer credits nothing";
  server->slotScript().Release(a.userId);
  const Data late = Next();
  // The release sends the reply but does not credit again, so the balance is still 1960.
  EXPECT_EQ(late.op, 4);
  EXPECT_EQ(late.payload["balance"], 1960);
}

TEST_F(SlotScriptTest, AHeldBonusClaimIsPaidOnlyWhenReleased) {
  auto claim = [&](int chips) {
    const Json message = {{"command", "bonus"}, {"winAmount", chips}};
    socket->SendText(Json{{"match_data_send",
                           {{"match_id", id}, {"op_code", "0"}, {"data", TestClient::Base64(message.dump())}}}}
                         .dump());
  };
  // Three 10s, one on each of the first three reels, open the bonus game that makes the claims
  // below valid.
  server->slotScript().Push(a.userId, {Field({10, 1, 2, 3, 10, 5, 6, 7, 10, 0, 1, 2, 3, 4, 5}), {}, {}, 0, false, false});
  ScriptedAnswer held;
  held.command = "bonus";
  held.withhold = true;
  server->slotScript().Push(a.userId, held);
  Bet();
  const Data spin = Next();
  ASSERT_EQ(spin.op, 1);
  ASSERT_TRUE(spin.payload.contains("bonusGameStages"));
  // The balance after the spin, taken from the answer because the field may also pay on its lines.
  const int before = spin.payload["winAmount"];
  // This claim takes the only "bonus" entry and is held. Unlike a held purchase, it changes no
  // chips while it waits.
  claim(30);
  EXPECT_EQ(Next(std::chrono::milliseconds(200)).op, -100);
  EXPECT_EQ(Chips(a), before) << "held: not paid";
  // The claim again, as the game sends it at its next visit: paid.
  claim(30);
  const Data paid = Next();
  EXPECT_EQ(paid.op, 4);
  EXPECT_EQ(paid.payload["balance"], before + 30);
  // The released claim finds the bonus already paid, so it answers with the same balance and the
  // 30 chips are counted once.
  server->slotScript().Release(a.userId);
  const Data late = Next();
  EXPECT_EQ(late.op, 4) << "the held claim is a repeat by now";
  EXPECT_EQ(late.payload["balance"], before + 30);
  EXPECT_EQ(Chips(a), before + 30);
}

TEST(SlotScriptQueue, ParsesTheJsonForm) {
  std::vector<ScriptedAnswer> queue;
  std::string error;
  // The two raw strings are adjacent literals and join into one array of five entries.
  ASSERT_TRUE(DevServer::SlotScript::ParseQueue(
      R"([{"combination":[0,1,2,3,4,5,6,7,8,9,10,11,0,1,2]},{"opCode":3,"delay":0.5},{"withhold":true},)"
      R"({"dropSocket":true},{"command":"addBalance","delay":1}])",
      queue, error))
      << error;
  ASSERT_EQ(queue.size(), 5u);
  // An entry without a "command" is meant for bets.
  EXPECT_EQ(queue[0].command, "bet");
  EXPECT_EQ(queue[4].command, "addBalance");
  EXPECT_EQ((*queue[0].combination)[11], 11);
  EXPECT_EQ(*queue[1].opCode, 3);
  EXPECT_DOUBLE_EQ(queue[1].delaySeconds, 0.5);
  EXPECT_TRUE(queue[2].withhold);
  EXPECT_TRUE(queue[3].dropSocket);
  // In turn: an object instead of an array, a field of one icon, an icon 12 where 11 is the
  // highest, a flag that is not a boolean, a negative delay and an unknown command.
  for (const char* bad : {"{}", R"([{"combination":[1]}])", R"([{"combination":[0,1,2,3,4,5,6,7,8,9,10,12,0,1,2]}])",
                          R"([{"withhold":"yes"}])", R"([{"delay":-1}])", R"([{"command":"spin"}])"}) {
    queue.clear();
    EXPECT_FALSE(DevServer::SlotScript::ParseQueue(bad, queue, error)) << bad;
  }
}

TEST(SlotScriptQueue, ABonusClaimEntryWaitsForTheClaimAndBetsPassIt) {
  std::vector<ScriptedAnswer> queue;
  std::string error;
  ASSERT_TRUE(DevServer::SlotScript::ParseQueue(R"([{"command":"bonus","dropSocket":true},{"opCode":2}])", queue, error))
      << error;
  DevServer::SlotScript script;
  for (ScriptedAnswer& answer : queue) script.Push("u", std::move(answer));
  // Next without a command asks for a bet's entry. It passes over the claim at the front and takes
  // the second entry, leaving the claim queued.
  auto bet = script.Next("u", "name");
  ASSERT_TRUE(bet);
  EXPECT_EQ(*bet->opCode, 2) << "a bet takes the first entry for bets";
  // An empty result means no entry fits, not that the queue is empty: the claim is still there for
  // the call below.
  EXPECT_FALSE(script.Next("u", "name")) << "the claim's entry is no bet's";
  auto claim = script.Next("u", "name", DevServer::SlotScript::Bonus);
  ASSERT_TRUE(claim);
  EXPECT_TRUE(claim->command == "bonus" && claim->dropSocket);
  EXPECT_EQ(script.Pending("u"), 0u);
}

// A million seeded spins of each machine: the return lies between 90% and 98%
// (server/README.md gives the measured figures).
TEST(SlotReturn, AMillionSeededSpinsReturnNinetyToNinetyEightPercent) {
  // The flag picks the machine with or without the bonus game, and the bonusGames check makes sure
  // that each plays as its flag says.
  for (bool bonus : {false, true}) {
    const DevServer::SlotMachine machine(bonus);
    // The fixed seed makes the measured return the same on each run, so the bounds cannot fail by
    // chance. A return of 0.90 means 90 chips paid for 100 staked.
    const DevServer::SlotReturn r = DevServer::SlotSimulation::Run(machine, 1000000, 2024);
    EXPECT_GT(r.Rtp(), 0.90) << bonus;
    EXPECT_LT(r.Rtp(), 0.98) << bonus;
    EXPECT_EQ(r.bonusGames > 0, bonus);
    const DevServer::SlotReturn again = DevServer::SlotSimulation::Run(machine, 1000, 2024);
    EXPECT_EQ(again.won, DevServer::SlotSimulation::Run(machine, 1000, 2024).won) << "seeded: repeatable";
  }
}

}  // namespace
}  // namespace server_test
