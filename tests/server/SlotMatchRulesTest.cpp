/*
 * Plays a slot match directly through its handler, with a real database in the test's data folder
 * and the fixture itself as the match's output. A message goes in through Send, the match changes
 * the wallet and the stored slot state, and its answer comes back through SendData into a list
 * that the tests read. Many tests save a slot state first, to begin in the middle of a free-spin
 * run or with a bonus game owed. The wallet and the state store are shared with the match, so a
 * test sees at once what a message changed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/core/ServerClock.h"
#include "server/core/ServerLog.h"
#include "server/game/ChipsWallet.h"
#include "server/game/PayLines.h"
#include "server/game/SlotMatch.h"
#include "server/game/SlotScript.h"
#include "server/game/SlotState.h"
#include "server/storage/Database.h"
#include "server/storage/Schema.h"
#include "server/storage/StorageStore.h"
#include "server/storage/Transaction.h"
#include "tests/support/EngineTest.h"

namespace DevServer {
// For the failure messages of the tests.
inline void PrintTo(const SlotState& s, std::ostream* os) {
  *os << "{free spins " << s.freeSpins << " at " << s.freeSpinBet << " x " << s.freeSpinLines << ", bonus "
      << (s.bonusPending ? "pending up to " + std::to_string(s.bonusBound) : s.bonusPaid ? "paid" : "none") << "}";
}
}  // namespace DevServer

namespace server_test {
namespace {

using nlohmann::json;

// The free-spin and bonus rules of a slot match, played on its handler directly.
class SlotMatchRulesTest : public testing_support::EngineTest, public DevServer::MatchOutput {
 protected:
  // The order matters: the database is opened, then gets its tables, and only then are the match
  // made and the 1000 chips stored that the tests count from.
  void SetUp() override {
    EngineTest::SetUp();
    db.Open((DataDir() / "rules.db").string());
    DevServer::Schema::Apply(db);
    match = std::make_unique<DevServer::SlotMatch>(
        DevServer::SlotMatch::Services{db, wallet, states, *this, log, settings, script, nullptr}, "m.nakama", "owner",
        "Alice", 3);
    wallet.Store("owner", 1000);
  }
  // The envelope's "jsonData" is itself JSON kept as text, so it takes a second parse to reach the
  // answer's fields.
  void SendData(const std::string&, const DevServer::Presence&, int64_t opCode, const std::string& data) override {
    const json envelope = json::parse(data);
    sent.push_back({opCode, json::parse(envelope["jsonData"].get<std::string>())});
  }
  // Clears earlier answers first, so exactly one message must come from this call. When none came,
  // the op code -100 makes the caller's check fail instead of reading the back of an empty list.
  std::pair<int64_t, json> Send(const json& message) {
    sent.clear();
    match->Data(owner, 0, message.dump());
    EXPECT_EQ(sent.size(), 1u);
    return sent.empty() ? std::pair<int64_t, json>{-100, {}} : sent.back();
  }

  // The database stands before the stores that refer to it, and the match after them all. Members
  // are destroyed in reverse order, so nothing outlives what it refers to; keep that when adding
  // one.
  DevServer::Database db;
  DevServer::ServerClock clock;
  DevServer::ServerLog log;
  DevServer::StorageStore storage{db};
  DevServer::ChipsWallet wallet{db, storage, clock};
  DevServer::SlotsSettings settings = DevServer::PayLines::BuiltIn(1, 100);
  DevServer::SlotScript script;
  DevServer::SlotStateStore states{db};
  std::unique_ptr<DevServer::SlotMatch> match;
  DevServer::Presence owner{"owner", "session", "Owner"};
  std::vector<std::pair<int64_t, json>> sent;
};

// The wallet and the slot state hold what they last wrote or read: always
// what the database holds once a transaction has ended, however it ended.
TEST_F(SlotMatchRulesTest, HeldBalancesAndStatesAreTheDatabases) {
  // A fresh wallet and a fresh state store hold nothing yet, so they must read the database;
  // comparing them with the fixture's own shows whether a held value has drifted from it.
  const auto fromDatabase = [&] {
    DevServer::ChipsWallet freshWallet{db, storage, clock};
    DevServer::SlotStateStore freshStates{db};
    EXPECT_EQ(freshWallet.Balance("owner"), wallet.Balance("owner"));
    EXPECT_EQ(freshStates.Load("owner", "Alice"), states.Load("owner", "Alice"));
  };
  EXPECT_EQ(wallet.Balance("owner"), 1000);
  for (int i = 0; i < 5; ++i) Send({{"command", "bet"}, {"bet", 1}, {"lines", 40}, {"purchase", 0}});
  fromDatabase();
  const int balance = wallet.Balance("owner");
  const DevServer::SlotState state = states.Load("owner", "Alice");
  {
    // Never committed, so the end of the scope rolls it back. Inside, the wallet already reports
    // 5; afterwards it must report the earlier balance again, not the 5 it held.
    DevServer::Transaction abandoned(db);
    wallet.Store("owner", 5);
    states.Save("owner", "Alice", {3, 2, 40, true, 90, false});
    EXPECT_EQ(wallet.Balance("owner"), 5);
  }
  EXPECT_EQ(wallet.Balance("owner"), balance);
  EXPECT_EQ(states.Load("owner", "Alice"), state);
  {
    // A step undone inside a transaction that is kept.
    DevServer::Transaction kept(db);
    wallet.Store("owner", balance + 1);
    {
      // The inner step ends without a commit while the outer one is kept: the balance has to fall
      // back to the outer transaction's balance + 1, not to the value before both, and the state
      // to the one before the step.
      DevServer::Transaction step(db);
      wallet.Store("owner", 7);
      states.Save("owner", "Alice", {1, 1, 40, false});
    }
    kept.Commit();
  }
  EXPECT_EQ(wallet.Balance("owner"), balance + 1);
  EXPECT_EQ(states.Load("owner", "Alice"), state);
  fromDatabase();
  // A bet refused for its chips leaves both as they were.
  wallet.Store("owner", 3);
  // One chip on each of 40 lines costs 40, more than the 3 held, and op code 2 tells so.
  EXPECT_EQ(Send({{"command", "bet"}, {"bet", 1}, {"lines", 40}, {"purchase", 0}}).first, 2);
  EXPECT_EQ(wallet.Balance("owner"), 3);
  fromDatabase();
}

TEST_F(SlotMatchRulesTest, OnlyTheOwnerJoinsAndIsGreetedWithTheBalance) {
  // JoinAttempt returns a value only to refuse; an empty result lets the player in.
  EXPECT_TRUE(match->JoinAttempt({"someone", "s2", "Else"}).has_value());
  EXPECT_FALSE(match->JoinAttempt(owner).has_value());
  match->Joined(owner);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, 0);
  EXPECT_EQ(sent[0].second["balance"], 1000);
}

TEST_F(SlotMatchRulesTest, FreeSpinsTakeNoChipsAndPlayTheBetThatWonThem) {
  // Three free spins won at a bet of 2 on 40 lines. The messages below ask for 7, which must not
  // count: a payoff of 40 pays 80, not 280.
  states.Save("owner", "Alice", {3, 2, 40, false});
  int balance = 1000;
  for (int left = 2; left >= 0; --left) {
    auto [op, answer] = Send({{"command", "bet"}, {"bet", 7}, {"lines", 40}, {"purchase", 0}});
    ASSERT_EQ(op, 1);
    if (answer.contains("won")) {
      for (const auto& [line, wins] : answer["won"].items())
        for (const auto& w : wins) EXPECT_EQ(w["winAmount"], w["payoff"].get<int>() * 2) << "paid at the bet of 2";
    }
    balance += answer["slotWinAmount"].get<int>();
    EXPECT_EQ(answer["winAmount"], balance) << "no bet was taken";
    // The count should have dropped to "left"; anything above it is a new award made by this very
    // spin, and awards start at 10.
    const int retriggered = answer["freeSpinsCount"].get<int>() - left;
    EXPECT_TRUE(retriggered == 0 || retriggered >= 10);
    if (retriggered) return;  // a new run; the count above is what matters
  }
  EXPECT_EQ(states.Load("owner", "Alice").freeSpins, 0);
  auto [op, answer] = Send({{"command", "bet"}, {"bet", 1}, {"lines", 40}, {"purchase", 0}});
  // The run is over, so the stake of 1 * 40 is taken again before the win is added.
  EXPECT_EQ(answer["winAmount"], balance - 40 + answer["slotWinAmount"].get<int>()) << "paid again after the run";
}

TEST_F(SlotMatchRulesTest, ABonusWinIsPaidOncePerBonusGame) {
  EXPECT_EQ(Send({{"command", "bonus"}, {"winAmount", 120}}).first, 3) << "no bonus game was won";
  // A pending game with a bound of 400: the claim of 120 lies below it and is paid in full, 1000 +
  // 120 = 1120.
  states.Save("owner", "Alice", {0, 0, 0, true, 400});
  auto [op, reply] = Send({{"command", "bonus"}, {"winAmount", 120}});
  EXPECT_EQ(op, 4);
  EXPECT_EQ(reply["balance"], 1120);
  EXPECT_EQ(wallet.Balance("owner"), 1120);
  auto [again, balance] = Send({{"command", "bonus"}, {"winAmount", 120}});
  EXPECT_EQ(again, 4) << "the claim again, as after a lost socket: the balance, nothing paid";
  EXPECT_EQ(balance["balance"], 1120);
  EXPECT_EQ(wallet.Balance("owner"), 1120);
}

TEST_F(SlotMatchRulesTest, ABonusClaimIsPaidOnlyUpToTheBoundOfTheBonusGranted) {
  // A drawn bonus game at a bet of 2 per line on 40 lines: at most 5 x 80 is paid.
  states.Save("owner", "Alice", {0, 0, 0, true, 80 * DevServer::SlotMatch::BonusWinPerStake});
  // The claim is cut to the bound of 400, so 1000 becomes 1400, and the game is no longer pending.
  auto [op, reply] = Send({{"command", "bonus"}, {"winAmount", 147483647}});
  EXPECT_EQ(op, 4);
  EXPECT_EQ(reply["balance"], 1400);
  EXPECT_FALSE(states.Load("owner", "Alice").bonusPending);
  auto [again, balance] = Send({{"command", "bonus"}, {"winAmount", 1}});
  EXPECT_EQ(again, 4) << "a repeated claim is answered with the balance";
  EXPECT_EQ(balance["balance"], 1400) << "and paid nothing";
  EXPECT_EQ(wallet.Balance("owner"), 1400);
  Send({{"command", "bet"}, {"bet", 1}, {"lines", 40}, {"purchase", 0}});
  // The bet may itself have won a bonus game, whose claim would rightly be paid; only without one
  // must the claim be refused.
  if (!states.Load("owner", "Alice").bonusPending) {
    EXPECT_EQ(Send({{"command", "bonus"}, {"winAmount", 1}}).first, 3) << "after a bet, no claim is a repeat";
  }
}

// A restarted server has new matches over the same database: the pending
// game, and the note that its claim was paid, come from the file.
TEST_F(SlotMatchRulesTest, AClaimIsPaidOnceAcrossRestartsOfTheServer) {
  // Only the match is replaced, under another match id; the database, the wallet and the state
  // store stay the fixture's own. What the match kept to itself is gone, so a repeated claim can
  // be recognised only by the stored state.
  auto restart = [&] {
    match = std::make_unique<DevServer::SlotMatch>(
        DevServer::SlotMatch::Services{db, wallet, states, *this, log, settings, script, nullptr}, "m2.nakama", "owner",
        "Alice", 4);
  };
  states.Save("owner", "Alice", {0, 0, 0, true, 400});
  restart();
  auto [op, reply] = Send({{"command", "bonus"}, {"winAmount", 120}});
  EXPECT_EQ(op, 4);
  EXPECT_EQ(reply["balance"], 1120);
  for (int again = 0; again < 2; ++again) {
    restart();
    auto [repeat, balance] = Send({{"command", "bonus"}, {"winAmount", 120}});
    EXPECT_EQ(repeat, 4) << "the claim again, its answer lost before the restart";
    EXPECT_EQ(balance["balance"], 1120) << "paid nothing more";
  }
  EXPECT_EQ(wallet.Balance("owner"), 1120);
  // A spin ends the repeats: a claim after it belongs to no game won.
  auto [spun, answer] = Send({{"command", "bet"}, {"bet", 1}, {"lines", 40}, {"purchase", 0}});
  ASSERT_EQ(spun, 1);
  // The refusal below can be checked only when the spin left no game to claim.
  if (answer.contains("bonusGameStages")) return;  // a new game won: its claim would be paid
  restart();
  EXPECT_EQ(Send({{"command", "bonus"}, {"winAmount", 120}}).first, 3);
  EXPECT_EQ(wallet.Balance("owner"), answer["winAmount"].get<int>());
}

TEST_F(SlotMatchRulesTest, TheBonusStateIsReadBackFromTheFile) {
  struct Case {
    const char* name;
    DevServer::SlotState state;
  };
  // The fields are free spins, their bet and lines, then whether a bonus is pending, its bound,
  // and whether its claim was paid. The name also serves as the key the state is saved under, so
  // no case overwrites another.
  const Case cases[] = {
      {"nothing owed", {}},
      {"a pending game", {0, 0, 0, true, 400, false}},
      {"its claim paid", {0, 0, 0, false, 0, true}},
      {"a run and a pending game", {7, 3, 40, true, 600, false}},
  };
  // The server holds its file exclusively: each state is written by one
  // connection and read by the next, after the first is closed.
  const std::string file = (DataDir() / "readback.db").string();
  for (const Case& c : cases) {
    {
      DevServer::Database writer;
      writer.Open(file);
      DevServer::Schema::Apply(writer);
      DevServer::SlotStateStore(writer).Save("owner", c.name, c.state);
    }
    // Closed at the end of each round, which frees the file for the next writer.
    DevServer::Database reopened;
    reopened.Open(file);
    EXPECT_EQ(DevServer::SlotStateStore(reopened).Load("owner", c.name), c.state) << c.name;
  }
  // A file of a server that kept only a flag: a pending game bounded by 1.
  db.Exec("INSERT INTO slot_state VALUES ('owner', 'old', 0, 0, 0, 1)");
  // The row's last column is 1, which must be read as a pending game and not as a paid one.
  const DevServer::SlotState old = states.Load("owner", "old");
  EXPECT_TRUE(old.bonusPending);
  EXPECT_FALSE(old.bonusPaid);
}

TEST_F(SlotMatchRulesTest, ABetOnAnyOtherNumberOfLinesIsRefused) {
  // Only 40 lines are accepted, so the neighbours 39 and 41 are refused like zero and a negative
  // number, and no chips are taken.
  for (int lines : {1, 2, 39, 41, 0, -40}) {
    auto [op, reply] = Send({{"command", "bet"}, {"bet", 1}, {"lines", lines}, {"purchase", 0}});
    EXPECT_EQ(op, 3) << lines;
    EXPECT_EQ(reply["Code"], 5) << lines;
  }
  EXPECT_EQ(wallet.Balance("owner"), 1000);
}

// A client that tries every way to be paid more: bets on fewer lines, the
// largest claim after every bonus game, the claim again, claims without a
// bonus game. Over many spins it still gets back less than it stakes.
TEST_F(SlotMatchRulesTest, AGreedyClientGetsBackLessThanItStakes) {
  // Ample for the whole run: at most 20000 bets of 40 chips are accepted, 800000 in all, so no bet
  // fails for lack of chips.
  const int start = 100000000;
  wallet.Store("owner", start);
  long long staked = 0, returned = 0;
  int bonusGames = 0;
  auto play = [&](int bet, int lines) {
    const int before = wallet.Balance("owner");
    auto [op, answer] = Send({{"command", "bet"}, {"bet", bet}, {"lines", lines}, {"purchase", 0}});
    if (op != 1) return;
    const int win = answer["slotWinAmount"].get<int>();
    // The stake is worked out from the balances rather than assumed: 1000 before, a win of 80 and
    // 1040 after give 40, while a free spin gives 0.
    staked += before + win - answer["winAmount"].get<int>();
    returned += win;
    if (!answer.contains("bonusGameStages")) return;
    ++bonusGames;
    // Claims twice and counts what the wallet really gained, so a second payment for the same game
    // would show up in the return.
    for (int claim = 0; claim < 2; ++claim) {
      const int held = wallet.Balance("owner");
      Send({{"command", "bonus"}, {"winAmount", 2147483647}});
      returned += wallet.Balance("owner") - held;
    }
  };
  for (int round = 0; round < 20000; ++round) {
    play(1, 1);
    play(100, 2);
    play(1, 40);
    // Any bonus game was already claimed in play, so this claim has nothing behind it. Its effect
    // is left out of "returned" on purpose: if it paid, the balance check at the end would not add
    // up.
    if (round % 50 == 0) Send({{"command", "bonus"}, {"winAmount", 2147483647}});
  }
  // Enough bonus games must have come up for the claims to weigh in the result.
  ASSERT_GT(bonusGames, 50);
  ASSERT_GT(staked, 0);
  EXPECT_EQ(wallet.Balance("owner"), start - staked + returned);
  const double rtp = static_cast<double>(returned) / static_cast<double>(staked);
  EXPECT_LT(rtp, 1.0) << "returned " << returned << " of " << staked << " staked, " << bonusGames << " bonus games";
}

TEST_F(SlotMatchRulesTest, ASpinThatStartsABonusGameSaysSo) {
  for (int i = 0; i < 5000; ++i) {
    auto [op, answer] = Send({{"command", "bet"}, {"bet", 1}, {"lines", 40}, {"purchase", 0}});
    ASSERT_EQ(op, 1);
    // Filled up after each spin, so a losing streak cannot end the search with a refused bet.
    wallet.Store("owner", 1000);
    if (!answer.contains("bonusGameStages")) continue;
    EXPECT_TRUE(answer["bonusGameStages"].contains("bonus_win"));
    EXPECT_GE(answer["bonuses"].get<int>(), 3);
    EXPECT_TRUE(states.Load("owner", "Alice").bonusPending);
    // Free spins met on the way replay the same bet of 1 on 40 lines, so the bound is the same
    // whichever spin starts the game.
    EXPECT_EQ(states.Load("owner", "Alice").bonusBound, 40 * DevServer::SlotMatch::BonusWinPerStake)
        << "a bet of 1 on 40 lines";
    return;
  }
  FAIL() << "no bonus game in 5000 spins";
}

TEST_F(SlotMatchRulesTest, JoiningTellsTheFreeSpinRunTheThemeKeeps) {
  match->Joined(owner);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].second["freeSpinsCount"], 0);
  EXPECT_EQ(sent[0].second["freeSpinBet"], 0);
  states.Save("owner", "Alice", {4, 5, 40, false});
  // Joined is called directly, not through Send, so the first greeting has to be cleared by hand.
  sent.clear();
  match->Joined(owner);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, 0);
  EXPECT_EQ(sent[0].second["balance"], 1000);
  EXPECT_EQ(sent[0].second["freeSpinsCount"], 4);
  EXPECT_EQ(sent[0].second["freeSpinBet"], 5);
}

TEST_F(SlotMatchRulesTest, AChipsPurchaseIsAtMostTheLargestOffer) {
  struct Case {
    int purchase;
    int64_t op;
    int balance;
  };
  // The wallet's limits: 13000 chips a request, three credits of a video's 400 a day.
  const Case cases[] = {{1000000000, 3, 1000}, {13001, 3, 1000}, {13000, 4, 14000}, {400, 4, 14400},
                        {400, 4, 14800},       {400, 4, 15200},  {400, 3, 15200},   {1000, 4, 16200}};
  for (const Case& c : cases) {
    auto [op, reply] = Send({{"command", "addBalance"}, {"bet", 0}, {"lines", 0}, {"purchase", c.purchase}});
    EXPECT_EQ(op, c.op) << c.purchase;
    // The balance is read only from an accepted purchase; for a refused one the wallet check below
    // shows that nothing was added.
    if (op == 4) {
      EXPECT_EQ(reply["balance"], c.balance) << c.purchase;
    }
    EXPECT_EQ(wallet.Balance("owner"), c.balance) << c.purchase;
  }
}

}  // namespace
}  // namespace server_test
