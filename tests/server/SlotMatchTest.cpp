/*
 * Plays slot matches over a client socket against a server started for each test, and compares the
 * replies with the player's stored chips. A test asks the joinSlots command for a match id, joins
 * that match, then exchanges commands as base64 JSON inside match_data_send and match_data
 * messages. Op codes tell the replies apart: 0 greets with the balance, 1 answers a spin, 2 means
 * too few chips, 3 refuses a message and 4 reports a credited balance. The greeting follows the
 * join, so it has to be read before the answer to a first command.
 */
#include <gtest/gtest.h>

#include "tests/server/support/ServerFixture.h"

namespace server_test {
namespace {

// The default op lies outside the codes 0 to 4 that the tests expect, so a missing reply fails a
// comparison instead of passing for the greeting, whose code is 0.
struct MatchData {
  int64_t op = -100;  // none arrived
  Json payload;       // the parsed "jsonData"
  std::string error;
};

class SlotMatchTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    Start();
    a = Login("device-0000000001");
    socket = Connect(a);
  }

  // The reply holds JSON within JSON: "jsonData" is a string that needs its own parse before
  // "value", the match id, can be read.
  std::string JoinSlots(TestSocket& s, const std::string& slot) {
    const Json reply = Command(s, "joinSlots", {{"slot", slot}});
    EXPECT_EQ(reply["error"], "") << reply.dump();
    return Json::parse(reply["jsonData"].get<std::string>())["value"];
  }
  // Leaves the greeting unread. Callers take it with NextData before they look for the answer to a
  // bet.
  std::string Enter(TestSocket& s, const std::string& slot) {
    const std::string id = JoinSlots(s, slot);
    const Json reply = s.Request({{"match_join", {{"match_id", id}}}});
    EXPECT_TRUE(reply.contains("match")) << reply.dump();
    return id;
  }
  // Returns without waiting for an answer, which arrives as separate match data. The op code
  // travels as a string.
  void Send(TestSocket& s, const std::string& id, const Json& message) {
    s.SendText(Json{{"match_data_send",
                     {{"match_id", id}, {"op_code", "0"}, {"data", TestClient::Base64(message.dump())}, {"presences", Json::array()}}}}
                   .dump());
  }
  // The bet is per line, so the stake is bet times lines: a bet of 2 on 40 lines costs 80 chips.
  void Bet(TestSocket& s, const std::string& id, int bet, int lines = 40) {
    Send(s, id, {{"command", "bet"}, {"bet", bet}, {"lines", lines}, {"purchase", 0}});
  }
  // The next match message, skipping presence events.
  MatchData NextData(TestSocket& s) {
    // Ten messages at the most are looked at, so a stream of other events cannot keep the test
    // here. Silence, or ten messages without match data, ends in the default result with op -100.
    for (int i = 0; i < 10; ++i) {
      auto message = s.Next();
      if (!message) break;
      if (!message->contains("match_data")) continue;
      const Json& d = (*message)["match_data"];
      MatchData out;
      out.op = d.contains("op_code") ? std::stoll(d["op_code"].get<std::string>()) : 0;
      std::string text;
      {
        const std::string b64 = d.value("data", "");
        static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        unsigned buffer = 0;
        int bits = 0;
        for (char c : b64) {
          if (c == '=') break;
          // Each character adds six bits and a byte leaves as soon as eight are there. "e30="
          // gives 30, 55 and 52: the first two yield 0x7B with four bits left over, the third
          // completes 0x7D, and the text is "{}". High bits shifted out of the buffer have already
          // been written.
          buffer = (buffer << 6) | static_cast<unsigned>(alphabet.find(c));
          bits += 6;
          if (bits >= 8) {
            bits -= 8;
            text += static_cast<char>((buffer >> bits) & 0xFF);
          }
        }
      }
      const Json envelope = Json::parse(text);
      out.error = envelope["error"];
      out.payload = Json::parse(envelope["jsonData"].get<std::string>());
      return out;
    }
    return {};
  }

  Player a;
  std::unique_ptr<TestSocket> socket;
};

TEST_F(SlotMatchTest, JoiningFindsTheSameMatchAndGreetsWithTheBalance) {
  GiveChips(a, 1000);
  const std::string id = JoinSlots(*socket, "Alice");
  EXPECT_EQ(id.substr(id.size() - 7), ".nakama");
  EXPECT_EQ(JoinSlots(*socket, "Alice"), id);
  EXPECT_NE(JoinSlots(*socket, "Egypt"), id);
  // Command is called directly here because an unknown slot answers with a "Code", where JoinSlots
  // would look for "value".
  EXPECT_EQ(Json::parse(Command(*socket, "joinSlots", {{"slot", "Nope"}})["jsonData"].get<std::string>())["Code"], 3);

  const Json reply = socket->Request({{"match_join", {{"match_id", id}}}});
  ASSERT_TRUE(reply.contains("match")) << reply.dump();
  EXPECT_EQ(reply["match"]["match_id"], id);
  EXPECT_TRUE(reply["match"]["authoritative"].get<bool>());
  EXPECT_EQ(reply["match"]["label"], "Alice");
  EXPECT_EQ(reply["match"]["self"]["user_id"], a.userId);
  EXPECT_FALSE(reply["match"].contains("presences"));
  // The presence event comes ahead of the greeting. It is read with Next because NextData would
  // skip it.
  auto presence = socket->Next();
  ASSERT_TRUE(presence);
  EXPECT_EQ((*presence)["match_presence_event"]["joins"][0]["user_id"], a.userId);
  const MatchData hello = NextData(*socket);
  EXPECT_EQ(hello.op, 0) << "op code 0 is left out of the message";
  EXPECT_EQ(hello.payload["balance"], 1000);

  EXPECT_TRUE(socket->Request({{"match_join", {{"match_id", id}}}}).contains("match")) << "a rejoin answers again";
  // The round trip gives a second greeting time to arrive, so the zero wait below can check for
  // one without a pause.
  EXPECT_TRUE(socket->Request({{"ping", Json::object()}}).contains("pong"));
  EXPECT_FALSE(socket->Next(std::chrono::milliseconds(0))) << "and greets only once";
  const Player b = Login("device-0000000002");
  auto other = Connect(b);
  const Json refused = other->Request({{"match_join", {{"match_id", id}}}});
  EXPECT_EQ(refused["error"]["code"], 5) << "a player's slot match is that player's own";
}

TEST_F(SlotMatchTest, ABetIsChargedAndAnsweredWithTheFieldAndTheNewBalance) {
  GiveChips(a, 1000);
  const std::string id = Enter(*socket, "Egypt");
  NextData(*socket);
  int expected = 1000;
  bool freeNext = false;
  // The spins are not scripted, so the loop checks relations that must hold whatever the reels
  // show.
  for (int spin = 0; spin < 20; ++spin) {
    Bet(*socket, id, 2);
    const MatchData answer = NextData(*socket);
    ASSERT_EQ(answer.op, 1);
    const Json& r = answer.payload;
    ASSERT_EQ(r["combination"].size(), 15u);
    for (const auto& icon : r["combination"]) {
      EXPECT_GE(icon.get<int>(), 0);
      EXPECT_LE(icon.get<int>(), 11);
      EXPECT_NE(icon.get<int>(), 10) << "Egypt has no bonus game, so no bonus icons";
    }
    // Sums the line wins independently of the server's total. Without "won" the sum stays 0, and
    // slotWinAmount must then be 0 too.
    int lineWins = 0;
    if (r.contains("won")) {
      for (const auto& [line, wins] : r["won"].items()) {
        for (const auto& w : wins) {
          EXPECT_GE(std::stoi(line), 1);
          EXPECT_LE(std::stoi(line), 40);
          EXPECT_GE(w["num"].get<int>(), 3);
          // The payoff is for one chip a line, hence the factor 2 for this bet.
          EXPECT_EQ(w["winAmount"].get<int>(), w["payoff"].get<int>() * 2);
          lineWins += w["winAmount"].get<int>();
        }
      }
    }
    EXPECT_EQ(r["slotWinAmount"], lineWins);
    // Whether this spin is free was settled by the previous answer, so the flag is copied before
    // this answer's count replaces it. After an answer with a count above 0, the next spin leaves
    // out the 80 chips.
    const bool free = freeNext;  // a free spin takes no chips
    freeNext = r["freeSpinsCount"].get<int>() > 0;
    if (!free) expected -= 80;
    expected += r["slotWinAmount"].get<int>();
    // Despite its name, winAmount is the balance after the spin; the win itself is slotWinAmount.
    EXPECT_EQ(r["winAmount"], expected);
    EXPECT_EQ(Chips(a), expected) << "the chips record follows every spin";
  }
}

TEST_F(SlotMatchTest, BetsTheChipsDoNotCoverAndMalformedMessagesAreRefused) {
  GiveChips(a, 100);
  const std::string id = Enter(*socket, "Alice");
  NextData(*socket);

  Bet(*socket, id, 3);  // 120 chips
  MatchData low = NextData(*socket);
  EXPECT_EQ(low.op, 2);
  EXPECT_EQ(low.payload["balance"], 100);
  EXPECT_EQ(Chips(a), 100);

  // Bets outside 1 to 100, line counts other than 40, a fraction, a string, a negative purchase, a
  // bonus claim before any spin was played, and an unknown command.
  const Json refused[] = {
      {{"command", "bet"}, {"bet", 0}, {"lines", 40}},     {{"command", "bet"}, {"bet", 101}, {"lines", 40}},
      {{"command", "bet"}, {"bet", 1}, {"lines", 41}},     {{"command", "bet"}, {"bet", 1}, {"lines", 1}},
      {{"command", "bet"}, {"bet", 1.5}, {"lines", 40}},
      {{"command", "bet"}, {"bet", "1"}, {"lines", 40}},   {{"command", "addBalance"}, {"purchase", -5}},
      {{"command", "bonus"}, {"winAmount", 50}},           {{"command", "jackpot"}},
  };
  for (const auto& message : refused) {
    Send(*socket, id, message);
    const MatchData reply = NextData(*socket);
    EXPECT_EQ(reply.op, 3) << message.dump();
    EXPECT_FALSE(reply.error.empty()) << message.dump();
  }
  EXPECT_EQ(Chips(a), 100);

  Send(*socket, id, {{"command", "addBalance"}, {"bet", 0}, {"lines", 0}, {"purchase", 250}});
  const MatchData added = NextData(*socket);
  EXPECT_EQ(added.op, 4);
  EXPECT_EQ(added.payload["balance"], 350);
  EXPECT_EQ(Chips(a), 350);

  const Player b = Login("device-0000000002");
  auto other = Connect(b);
  // This socket knows the match id but has not joined the match. The ping then makes sure the
  // message had its turn before silence is checked.
  Send(*other, id, {{"command", "addBalance"}, {"purchase", 1000}});
  EXPECT_TRUE(other->Request({{"ping", Json::object()}}).contains("pong"));
  EXPECT_FALSE(other->Next(std::chrono::milliseconds(0))) << "data from outside the match is dropped";
  EXPECT_EQ(Chips(a), 350);
}

TEST_F(SlotMatchTest, APlayersMatchOutlivesLeavingAndIsJoinedAgain) {
  GiveChips(a, 500);
  const std::string id = Enter(*socket, "Alice");
  NextData(*socket);
  EXPECT_EQ(socket->Request({{"match_leave", {{"match_id", id}}}}).size(), 1u) << "a bare {cid}";
  EXPECT_EQ(JoinSlots(*socket, "Alice"), id);
  EXPECT_TRUE(socket->Request({{"match_join", {{"match_id", id}}}}).contains("match"));
  EXPECT_EQ(NextData(*socket).payload["balance"], 500) << "greeted again";
}

TEST_F(SlotMatchTest, AClosedSocketLeavesItsMatchesAndTheNextSocketJoinsTheSameOne) {
  const std::string id = Enter(*socket, "Alice");
  // Closes the connection without a match_leave, so the server has to notice the departure by
  // itself.
  socket.reset();
  auto again = Connect(a);
  EXPECT_EQ(JoinSlots(*again, "Alice"), id) << "a reconnection finds the player's match";
  EXPECT_TRUE(again->Request({{"match_join", {{"match_id", id}}}}).contains("match"));
}

TEST_F(SlotMatchTest, TheSameSeedPlaysTheSameSpins) {
  int run = 0;
  // Each run replaces the running server and uses a data directory of its own, such as "-run1" and
  // "-run2", so no stored chips or matches pass from one run to the next and the seed is what
  // differs.
  auto play = [&](uint64_t seed) {
    if (server) server->Stop();
    auto options = Options();
    options.dataDir += "-run" + std::to_string(++run);
    options.seed = seed;
    Start(options);
    const Player p = Login("device-0000000009");
    // Eight bets of 40 chips take 320 at the most, so no spin is refused for lack of chips and
    // each answer has a combination to compare.
    GiveChips(p, 100000);
    auto s = Connect(p);
    const std::string id = Enter(*s, "WildWest");
    NextData(*s);
    std::vector<Json> fields;
    for (int i = 0; i < 8; ++i) {
      Bet(*s, id, 1);
      fields.push_back(NextData(*s).payload["combination"]);
    }
    return fields;
  };
  const auto first = play(42);
  const auto second = play(42);
  const auto other = play(43);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
}

}  // namespace
}  // namespace server_test
