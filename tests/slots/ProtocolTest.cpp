// The slot match's client end against doubles of the server layer: joining,
// op-code dispatch, the three message bodies, rejoining, leaving, and the
// checks of the spin answer at the protocol boundary.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/configs/ConfigManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/storage/DataStorage.h"
#include "platform/engine/Engine.h"
#include "platform/net/client/NetActivity.h"
#include "slots/protocol/BonusClaimLedger.h"
#include "slots/protocol/SlotsMatchMaking.h"
#include "tests/slots/support/MatchDouble.h"
#include "tests/slots/support/SlotTest.h"
#include "tests/slots/support/SlotsConfigText.h"

namespace {

using Gameplay::Slots::Server::AnswerSlotSpin;
using Gameplay::Slots::Server::BonusClaimLedger;
using Gameplay::Slots::Server::SlotsMatchMaking;
using slots_test::SlotServerDouble;

// An answer as the server writes it.
std::string Answer(const std::string& combination = "[0,1,2,3,4,5,6,7,8,0,1,2,3,4,5]",
                   const std::string& extra = "") {
  // `extra` lands just before the closing brace, so it must begin with a comma. It may repeat a
  // member written above, as the malformed cases do with slotWinAmount, to put a bad value in its
  // place.
  return "{\"combination\":" + combination +
         ",\"winAmount\":500,\"slotWinAmount\":20,\"winRate\":0,\"coef\":0.5,\"bonuses\":0,\"freeSpinsCount\":0,"
         "\"bonusWinAmount\":0" +
         extra + "}";
}

// Wires one match client to a server double, a local slots config and a key-value store, and turns
// each raised event into text. A test scripts the server with Reply and Deliver, then compares the
// recorded list, which checks kind, payload and order at once.
class ProtocolTest : public slots_test::SlotTest {
 protected:
  // The managers are registered before the client is built, and the client's events are hooked
  // before any test calls Initialize, so even an error raised during Initialize is recorded.
  void SetUp() override {
    SlotTest::SetUp();
    server = std::make_shared<SlotServerDouble>();
    GameCore::ManagersHolder::AddManager(server);
    configs = std::make_shared<Managers::Configs::ConfigManager>("DefaultConfigs/DefaultConfig");
    configs->SetLocalConfig("SlotsConfig", slots_test::BuiltInSlotsConfig());
    GameCore::ManagersHolder::AddManager(configs);
    GameCore::ManagersHolder::AddManager(storage);
    match = std::make_shared<SlotsMatchMaking>("Alice");
    match->OnGameStarted += [this](const SlotsMatchMaking::Player& p) { events.push_back("started:" + std::to_string(p.balance)); };
    // The answer is stored apart from its "spin" entry: `events` shows when it came relative to
    // the others, `answers` what it held.
    match->OnSpinResponse += [this](const AnswerSlotSpin& a) {
      answers.push_back(a);
      events.push_back("spin");
    };
    match->OnMatchDisconnected += [this] { events.push_back("disconnected"); };
    match->OnMatchReconnected += [this] { events.push_back("reconnected"); };
    match->OnMatchError += [this] { events.push_back("error"); };
    match->OnBalanceUpdated += [this](int b) { events.push_back("balance:" + std::to_string(b)); };
    match->OnBetSent += [this] { events.push_back("betSent"); };
    match->OnBetResponse += [this] { events.push_back("betResponse"); };
    match->OnLowBalance += [this] { events.push_back("low"); };
  }

  // Initialize and the join reply with `id`.
  void Join(const std::string& id = "m1.nakama") {
    // Stops after the join reply. The server's op code 0, which confirms the join, is left to the
    // test, since several tests check what happens between the two.
    match->Initialize();
    server->Reply("joinSlots", "{\"value\":\"" + id + "\"}");
  }

  std::shared_ptr<SlotServerDouble> server;
  std::shared_ptr<Managers::Configs::ConfigManager> configs;
  // Created with the fixture, so it already exists when SetUp registers it. The claim ledger's
  // entries go through this store, which lets tests plant values there directly.
  std::shared_ptr<Managers::DataStorage> storage = std::make_shared<Managers::DataStorage>();
  std::shared_ptr<SlotsMatchMaking> match;
  // One entry per event in the order raised, with the balance appended where the event carries
  // one, such as "balance:300". Tests clear it to look at a single step.
  std::vector<std::string> events;
  std::vector<AnswerSlotSpin> answers;
};

using Events = std::vector<std::string>;

// The theme name given to the constructor becomes the "slot" member of the join request, and the
// reply's "value" becomes the match id.
TEST_F(ProtocolTest, JoinsTheThemeMatchAndHooksTheReplyOnce) {
  match->Initialize();
  ASSERT_EQ(server->sent.size(), 1u);
  EXPECT_EQ(server->sent[0].first, "joinSlots");
  EXPECT_EQ(server->sent[0].second, "{\"slot\":\"Alice\"}");
  server->Reply("joinSlots", "{\"value\":\"m1.nakama\"}");
  EXPECT_EQ(server->match.joins, (std::vector<std::string>{"m1.nakama"}));
  EXPECT_EQ(match->MatchId(), "m1.nakama");
  // A second reply moves to its match but does not hook a second time.
  server->Reply("joinSlots", "{\"value\":\"m2.nakama\"}");
  // The hook count alone could miss a handler that runs twice, so a message is delivered as well:
  // with two hooks the list below would hold "balance:7" twice.
  EXPECT_EQ(server->match.Hooks(), 1u);
  EXPECT_EQ(match->MatchId(), "m2.nakama");
  server->match.Deliver("m2.nakama", 4, "{\"balance\":7}");
  EXPECT_EQ(events, (Events{"balance:7"}));
}

TEST_F(ProtocolTest, OpCodesRaiseTheirEventsInOrder) {
  Join();
  // The first join raises "reconnected" too, right after "started", so a listener can't take that
  // event as a sign of an earlier loss.
  server->match.Deliver("m1.nakama", 0, "{\"balance\":1200}");
  EXPECT_EQ(events, (Events{"started:1200", "reconnected"}));
  events.clear();
  server->match.Deliver("m1.nakama", 1, Answer());
  // The bet is reported as answered before its result is handed out. Malformed answers keep the
  // same first step and differ only in the second.
  EXPECT_EQ(events, (Events{"betResponse", "spin"}));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].winAmount, 500);
  EXPECT_EQ(answers[0].GetField()[1][2], 7);  // reel 2, row 1 is combination[7]
  EXPECT_TRUE(log.ContainsFragment(" ANSWER: [0, 1, 2"));

  // `leaves` is how many times the client must leave the match because of the op code: once for
  // the two low-balance codes 2 and -1, otherwise not at all.
  struct Case {
    int64_t op;
    Events expected;
    size_t leaves;
  };
  // A low-balance answer leaves the match: each case is played in a match of its own.
  const std::vector<Case> cases = {{2, {"balance:300", "low"}, 1}, {-1, {"balance:300", "low"}, 1},
                                   {3, {"error"}, 0},              {-2, {"error"}, 0},
                                   {4, {"balance:300"}, 0},        {5, {}, 0},
                                   {-3, {}, 0}};
  // Incremented before use, so the seven cases play in c2.nakama to c8.nakama and no id is met
  // twice.
  int n = 1;
  for (const Case& c : cases) {
    const std::string id = "c" + std::to_string(++n) + ".nakama";
    server->Reply("joinSlots", "{\"value\":\"" + id + "\"}");
    // The join is confirmed first and its traces are then cleared, both events and leaves, so that
    // the comparison sees nothing but the effect of the op code under test.
    server->match.Deliver(id, 0, "{\"balance\":300}");
    events.clear();
    server->match.leaves.clear();
    server->match.Deliver(id, c.op, "{\"balance\":300}");
    EXPECT_EQ(events, c.expected) << "op " << c.op;
    EXPECT_EQ(server->match.leaves.size(), c.leaves) << "op " << c.op;
  }
}

// Follows the whole path of a low-balance answer: the event, leaving, an empty match id, a new
// join request, and sending again only once the new match has been confirmed.
TEST_F(ProtocolTest, ALowBalanceAnswerForgetsTheMatchAndJoinsAgain) {
  Join();
  server->match.Deliver("m1.nakama", 0, "{\"balance\":30}");
  EXPECT_TRUE(match->IsJoined());
  match->Bet(1, 40);
  server->sent.clear();
  events.clear();
  // The body has no balance, so only "low" is raised; with a balance, "balance:300" would come
  // before it, as in the op-code cases.
  server->match.Deliver("m1.nakama", 2, "{}");
  EXPECT_EQ(events, (Events{"low"})) << "without a balance, none is reported";
  EXPECT_EQ(server->match.leaves, (std::vector<std::string>{"m1.nakama"}));
  EXPECT_TRUE(match->MatchId().empty()) << "nothing more goes to the match just left";
  EXPECT_FALSE(match->IsJoined());
  EXPECT_EQ(server->JoinRequests(), 1u);
  // The bet is already in the list, so the count is remembered instead of expecting an empty list.
  // The purchase tried between the two matches must leave it unchanged and be logged.
  const size_t sent = server->match.sent.size();
  match->AddBalance(1000);
  EXPECT_EQ(server->match.sent.size(), sent);
  EXPECT_TRUE(log.ContainsFragment("AddBalance ERROR: "));
  server->Reply("joinSlots", "{\"value\":\"m2.nakama\"}");
  server->match.Deliver("m2.nakama", 0, "{\"balance\":30}");
  EXPECT_TRUE(match->IsJoined());
  match->AddBalance(1000);
  ASSERT_EQ(server->match.sent.size(), sent + 1);
  EXPECT_EQ(server->match.sent.back().matchId, "m2.nakama");
}

// Answers carry no reference to the message they answer, so the client matches them by order: each
// answer settles the oldest message still open. A purchase is reported only when the message
// settled is a purchase.
TEST_F(ProtocolTest, AnswersBelongToTheMessagesInTheOrderSent) {
  std::vector<std::string> purchases;
  match->OnPurchaseAnswered += [&](bool credited, int balance) {
    purchases.push_back((credited ? "credited:" : "refused:") + std::to_string(balance));
  };
  Join();
  server->match.Deliver("m1.nakama", 0, "{\"balance\":100}");
  match->Bet(1, 40);
  match->AddBalance(1000);
  match->BonusGameReward(50);
  match->AddBalance(6000);
  // In order: the bet, the purchase of 1000, the bonus claim and the purchase of 6000. The steps
  // below settle them one at a time from the front.
  EXPECT_EQ(match->Unanswered(), 4u);
  EXPECT_TRUE(match->Awaits(SlotsMatchMaking::AddBalanceCommand));
  // Settles the bet. If it settled the purchase behind it instead, every later answer would be
  // credited to the wrong message.
  server->match.Deliver("m1.nakama", 1, Answer());
  EXPECT_TRUE(purchases.empty());
  server->match.Deliver("m1.nakama", 4, "{\"balance\":1500}");
  EXPECT_EQ(purchases, (std::vector<std::string>{"credited:1500"}));
  // Same op code as the purchase's answer before it, but the oldest open message is now the bonus
  // claim, so no purchase is reported.
  server->match.Deliver("m1.nakama", 4, "{\"balance\":1550}");
  EXPECT_EQ(purchases.size(), 1u) << "the bonus claim's answer";
  // The refusal meets the last open message, the purchase of 6000. Its body has no balance, hence
  // "refused:0".
  server->match.Deliver("m1.nakama", 3, "{\"Code\":5}");
  EXPECT_EQ(purchases, (std::vector<std::string>{"credited:1500", "refused:0"}));
  EXPECT_EQ(match->Unanswered(), 0u);
  EXPECT_FALSE(match->Awaits(SlotsMatchMaking::AddBalanceCommand));

  // A purchase sent before the socket was replaced is never answered: the next join forgets it.
  match->AddBalance(1000);
  server->match.OnSocketUpdated.Invoke();
  server->Reply("joinSlots", "{\"value\":\"m3.nakama\"}");
  // The join reply alone forgets nothing; the op code 0 that follows does. The purchase is dropped
  // silently, so the list of purchase answers stays at two.
  EXPECT_TRUE(match->Awaits(SlotsMatchMaking::AddBalanceCommand));
  server->match.Deliver("m3.nakama", 0, "{\"balance\":2550}");
  EXPECT_FALSE(match->Awaits(SlotsMatchMaking::AddBalanceCommand));
  EXPECT_EQ(purchases.size(), 2u);
}

TEST_F(ProtocolTest, TheJoinCountsAsNetworkWorkUntilTheServerConfirmsIt) {
  match->Initialize();
  // Read after Initialize, so anything the join request itself adds is already in the baseline.
  // The difference then shows only the wait between the join reply and op code 0.
  const int before = engine::net::NetActivity::Pending();
  server->Reply("joinSlots", "{\"value\":\"m1.nakama\"}");
  EXPECT_EQ(engine::net::NetActivity::Pending(), before + 1) << "scripted frames wait for the op code 0";
  server->match.Deliver("m1.nakama", 0, "{\"balance\":100}");
  EXPECT_EQ(engine::net::NetActivity::Pending(), before);
}

// Counts connection attempts and join requests separately: while the connection is down the client
// retries the connection, and once it is up it retries the join request.
TEST_F(ProtocolTest, TheMatchKeepsTryingToRejoinUntilItIsJoined) {
  Join();
  server->match.Deliver("m1.nakama", 0, "{\"balance\":100}");
  server->connected = false;
  // With connects failing, the loss makes one attempt at once and the others come from the timer,
  // one per interval.
  server->connectSucceeds = false;
  server->OnSocketDisconnectedEvent.Invoke();
  EXPECT_FALSE(match->IsJoined());
  EXPECT_EQ(server->connects, 1);
  // The extra 0.1 seconds moves the check past the moment the timer fires. The later runs of
  // exactly one interval keep that offset, so they too end clear of a tick.
  engine::Engine::RunFor(SlotsMatchMaking::RejoinIntervalSeconds + 0.1);
  EXPECT_EQ(server->connects, 2) << "a failed attempt is tried again";
  engine::Engine::RunFor(SlotsMatchMaking::RejoinIntervalSeconds);
  EXPECT_EQ(server->connects, 3);
  server->connectSucceeds = true;
  // Drops the first join request, so the counts from here on cover only the rejoining: one now,
  // two after the socket change, three after the repeat.
  server->sent.clear();
  engine::Engine::RunFor(SlotsMatchMaking::RejoinIntervalSeconds);
  EXPECT_EQ(server->connects, 4);
  EXPECT_EQ(server->JoinRequests(), 1u) << "joined again once the connection is back";
  server->Reply("joinSlots", "{\"value\":\"m1.nakama\"}");
  server->match.Deliver("m1.nakama", 0, "{\"balance\":100}");
  EXPECT_TRUE(match->IsJoined());
  engine::Engine::RunFor(4 * SlotsMatchMaking::RejoinIntervalSeconds);
  EXPECT_EQ(server->connects, 4) << "nothing more once joined";
  EXPECT_EQ(server->JoinRequests(), 1u);

  // A join whose answer never comes is asked again; Leave ends the attempts.
  server->match.OnSocketUpdated.Invoke();
  EXPECT_EQ(server->JoinRequests(), 2u);
  // The second request gets no reply. Two intervals bring exactly one repeat, and since the
  // connection is up, no new connect.
  engine::Engine::RunFor(2 * SlotsMatchMaking::RejoinIntervalSeconds + 0.1);
  EXPECT_EQ(server->JoinRequests(), 3u);
  match->Leave();
  engine::Engine::RunFor(4 * SlotsMatchMaking::RejoinIntervalSeconds);
  EXPECT_EQ(server->JoinRequests(), 3u);
  EXPECT_EQ(server->connects, 4);
}

// Both messages would raise events if they carried the joined match's id; op code 0 from a foreign
// match must not count as a greeting either.
TEST_F(ProtocolTest, MessagesOfAnotherMatchAreDropped) {
  Join();
  server->match.Deliver("other.nakama", 0, "{\"balance\":1}");
  server->match.Deliver("other.nakama", 1, Answer());
  EXPECT_TRUE(events.empty());
}

TEST_F(ProtocolTest, MalformedAnswersTakeTheMatchErrorPath) {
  Join();
  // A good answer has exactly 15 icon ids, each an icon of the theme. The id past 32 bits is 2 to
  // the power of 40: cut down to 32 bits it would become 0, a valid icon, so the range has to be
  // checked before narrowing.
  const std::vector<std::string> bad = {
      Answer("[0,1,2,3,4,5,6,7,8,0,1,2,3,4]"),        // 14 ids
      Answer("[0,1,2,3,4,5,6,7,8,0,1,2,3,4,5,6]"),    // 16 ids
      Answer("[0,1,2,3,4,5,6,7,8,0,1,2,3,4,12]"),     // not an icon of the theme
      Answer("[0,1,2,3,4,5,6,7,8,0,1,2,3,4,-1]"),     // negative
      Answer("\"nope\""),                             // not an array
      "{\"combination\": [0,1",                        // not JSON
      "[1,2,3]",                                       // not an object
      Answer("[0,1,2,3,4,5,6,7,8,0,1,2,3,4,5]", ",\"bonusGameStages\":{\"bonus_win\":5}"),
      // Members that do not fit their fields would read as 0 or nothing.
      Answer("[0,1,2,3,\"a\",5,6,7,8,0,1,2,3,4,5]"),             // an icon that is no number
      Answer("[0,1,2,3,1099511627776,5,6,7,8,0,1,2,3,4,5]"),    // an icon past 32 bits
      Answer("[0,1,2,3,4,5,6,7,8,0,1,2,3,4,null]"),             // an icon that is null
      "{\"combination\":[0,1,2,3,4,5,6,7,8,0,1,2,3,4,5],\"winAmount\":1e20}",
      "{\"combination\":[0,1,2,3,4,5,6,7,8,0,1,2,3,4,5],\"winAmount\":\"lots\"}",
      "{\"combination\":[0,1,2,3,4,5,6,7,8,0,1,2,3,4,5],\"winAmount\":2.5}",
      Answer("[0,1,2,3,4,5,6,7,8,0,1,2,3,4,5]", ",\"won\":[{\"id\":1,\"num\":3}]"),
      Answer("[0,1,2,3,4,5,6,7,8,0,1,2,3,4,5]", ",\"won\":{\"1\":[{\"id\":1,\"num\":\"3\",\"winAmount\":40}]}"),
      Answer("[0,1,2,3,4,5,6,7,8,0,1,2,3,4,5]", ",\"slotWinAmount\":null"),
      Answer("[0,1,2,3,4,5,6,7,8,0,1,2,3,4,5]", ",\"freeSpinsCount\":true"),
      Answer("[0,1,2,3,4,5,6,7,8,0,1,2,3,4,5]", ",\"bonusGameStages\":[\"bonus_win\"]"),
  };
  // Only the case whose `num` is the text "3" can log this path, and the log is cleared on each
  // round, so the finding is carried across the loop.
  bool named = false;
  for (const std::string& text : bad) {
    events.clear();
    log.Clear();
    server->match.Deliver("m1.nakama", 1, text);
    // The bet still counts as answered, so "betResponse" comes first; then "error" takes the place
    // of "spin".
    EXPECT_EQ(events, (Events{"betResponse", "error"})) << text;
    EXPECT_FALSE(log.Messages(engine::LogLevel::Error).empty()) << text;
    named = named || log.ContainsFragment("won.1[0].num (wrong type)");
  }
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(named) << "the log names the member";
  // An envelope that is not JSON is logged and changes nothing.
  events.clear();
  // DeliverRaw passes the text as the whole envelope, so not even the op code can be read. Unlike
  // a malformed body, this raises neither "betResponse" nor "error".
  server->match.DeliverRaw("m1.nakama", 1, "not json");
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(log.ContainsFragment("SocketOnReceivedMatchState error: "));
}

TEST_F(ProtocolTest, TheWinClassAndFreeSpinsAreClamped) {
  Join();
  // Numbers of the right type but out of range are pulled into range, not rejected: 99 becomes
  // MaxWinRate and -3 becomes 0. The body also leaves out members such as coef and bonuses and is
  // still accepted.
  server->match.Deliver("m1.nakama", 1,
                        "{\"combination\":[0,1,2,3,4,5,6,7,8,0,1,2,3,4,5],\"winAmount\":1,\"winRate\":99,"
                        "\"freeSpinsCount\":-3}");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].winRate, AnswerSlotSpin::MaxWinRate);
  EXPECT_EQ(answers[0].freeSpinsCount, 0);
}

// The client sends each kind of message under op code 0 and tells them apart by "command" in the
// body. The bodies are compared as exact text, so the order of the members counts too.
TEST_F(ProtocolTest, TheThreeMessageBodies) {
  Join();
  server->match.Deliver("m1.nakama", 0, "{\"balance\":500}");
  events.clear();
  match->Bet(5, 40);
  match->AddBalance(1000);
  match->BonusGameReward(120);
  ASSERT_EQ(server->match.sent.size(), 3u);
  for (const auto& sent : server->match.sent) {
    EXPECT_EQ(sent.matchId, "m1.nakama");
    EXPECT_EQ(sent.opCode, 0);
  }
  EXPECT_EQ(server->match.sent[0].state, "{\"command\":\"bet\",\"bet\":5,\"lines\":40,\"purchase\":0}");
  EXPECT_EQ(server->match.sent[1].state, "{\"command\":\"addBalance\",\"bet\":0,\"lines\":0,\"purchase\":1000}");
  EXPECT_EQ(server->match.sent[2].state, "{\"command\":\"bonus\",\"winAmount\":120}");
  // Only the bet announces itself when sent; the purchase and the claim raise nothing here.
  EXPECT_EQ(events, (Events{"betSent"}));

  events.clear();
  // A failed send must not look like a sent bet: "betSent" stays out, and each call logs an error
  // under its own name.
  server->match.failSends = true;
  match->Bet(5, 40);
  match->AddBalance(10);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(log.ContainsFragment("MakeBet ERROR: "));
  EXPECT_TRUE(log.ContainsFragment("AddBalance ERROR: "));
}

// The bonus claims sent so far, by match id.
std::vector<std::string> Claims(const slots_test::MatchChannelDouble& channel) {
  std::vector<std::string> claims;
  // The search includes the quotes, so it finds the command value "bonus" and skips bets and
  // purchases. A claim sent again appears again, which is what the resend tests count.
  for (const auto& sent : channel.sent)
    if (sent.state.find("\"bonus\"") != std::string::npos) claims.push_back(sent.matchId + " " + sent.state);
  return claims;
}

// A claim counts as pending from the call until its answer, whether or not it has been sent. This
// follows one through a lost socket, the next join and the credit.
TEST_F(ProtocolTest, AClaimWhileTheSocketIsDownWaitsForTheNextJoin) {
  Join();
  server->match.Deliver("m1.nakama", 0, "{\"balance\":500}");
  ASSERT_TRUE(match->IsJoined());
  // Keeps the reconnect from succeeding. Otherwise the double would replace the socket at once and
  // the claim would not meet a match without one.
  server->connectSucceeds = false;
  server->OnSocketDisconnectedEvent.Invoke();
  EXPECT_FALSE(match->IsJoined());
  match->BonusGameReward(120);
  EXPECT_TRUE(Claims(server->match).empty()) << "nothing goes into a match without a socket";
  EXPECT_EQ(match->PendingClaims(), 1u);
  EXPECT_TRUE(log.ContainsFragment("The bonus claim of 120 waits until the match is joined again"));
  // The server layer has a new socket: the match is asked for, joined, and greets.
  server->match.OnSocketUpdated.Invoke();
  server->Reply("joinSlots", "{\"value\":\"m2.nakama\"}");
  EXPECT_TRUE(Claims(server->match).empty()) << "not before the server greets the join";
  // The greeting, not the join reply, releases waiting claims, and they go into the match joined
  // now, m2, not the one that was open before.
  server->match.Deliver("m2.nakama", 0, "{\"balance\":500}");
  EXPECT_EQ(Claims(server->match), (std::vector<std::string>{"m2.nakama {\"command\":\"bonus\",\"winAmount\":120}"}));
  EXPECT_TRUE(log.ContainsFragment("The bonus claim of 120 sent into match m2.nakama"));
  server->match.Deliver("m2.nakama", 4, "{\"balance\":620}");
  EXPECT_EQ(match->PendingClaims(), 0u);
  EXPECT_TRUE(log.ContainsFragment("The bonus claim of 120 was credited"));
  // Credited: a later join sends it no more.
  server->match.Deliver("m2.nakama", 0, "{\"balance\":620}");
  // Op code 0 is the trigger for sending open claims, so repeating it proves that the credited
  // claim is gone.
  EXPECT_EQ(Claims(server->match).size(), 1u);
}

// Sent is not settled: with the socket gone the answer can't come, so an unanswered claim goes out
// again. Claims already answered must not.
TEST_F(ProtocolTest, AClaimUnansweredWhenItsSocketIsLostGoesAgainAfterTheNextJoin) {
  Join();
  server->match.Deliver("m1.nakama", 0, "{\"balance\":500}");
  match->BonusGameReward(70);
  match->BonusGameReward(30);
  ASSERT_EQ(Claims(server->match).size(), 2u);
  server->match.Deliver("m1.nakama", 4, "{\"balance\":570}");  // the first is credited
  server->OnSocketDisconnectedEvent.Invoke();  // reconnects at once (the double's socket change)
  server->Reply("joinSlots", "{\"value\":\"m1.nakama\"}");
  server->match.Deliver("m1.nakama", 0, "{\"balance\":570}");
  // 70 appears once, since the balance of 570 answered it before the loss; 30 appears twice, once
  // per join. The match id is the same both times, so it is the new join that counts, not a new
  // id.
  EXPECT_EQ(Claims(server->match),
            (std::vector<std::string>{"m1.nakama {\"command\":\"bonus\",\"winAmount\":70}",
                                      "m1.nakama {\"command\":\"bonus\",\"winAmount\":30}",
                                      "m1.nakama {\"command\":\"bonus\",\"winAmount\":30}"}));
  // A refusal settles it as well: it is not sent again.
  server->match.Deliver("m1.nakama", 3, "{\"Code\":5,\"Message\":\"No bonus game was won.\"}");
  EXPECT_EQ(match->PendingClaims(), 0u);
  EXPECT_TRUE(log.ContainsFragment("The bonus claim of 30 was refused"));
}

// Separates two records of a claim: PendingClaims, which the client holds while it is in a match,
// and the ledger, which outlives the client.
TEST_F(ProtocolTest, AClaimThatCannotBeSentIsKeptAndOneStillOpenWhenLeavingIsKeptForTheNextVisit) {
  Join();
  server->match.Deliver("m1.nakama", 0, "{\"balance\":500}");
  server->match.failSends = true;
  match->BonusGameReward(40);
  EXPECT_TRUE(log.ContainsFragment("BonusGameReward ERROR: "));
  EXPECT_EQ(match->PendingClaims(), 1u);
  EXPECT_EQ(BonusClaimLedger::Open("Alice"), 40) << "kept before it went out";
  server->match.failSends = false;
  // A repeated greeting in the same match is enough to send the kept claim again, without a new
  // join. The failed attempt isn't in the sent list, so the count is one.
  server->match.Deliver("m1.nakama", 0, "{\"balance\":500}");
  EXPECT_EQ(Claims(server->match).size(), 1u);
  match->Leave();
  // Leaving empties the client's own list while the ledger keeps the 40. That is why the next
  // visit can still find it.
  EXPECT_EQ(match->PendingClaims(), 0u);
  EXPECT_TRUE(log.ContainsFragment("The bonus claim of 40 is kept for the next visit"));
  EXPECT_EQ(BonusClaimLedger::Open("Alice"), 40);
  // After leaving, a claim is neither sent nor added to the ledger: it stays at 40 and does not
  // become 50.
  match->BonusGameReward(10);
  EXPECT_EQ(Claims(server->match).size(), 1u) << "nothing after leaving";
  EXPECT_EQ(BonusClaimLedger::Open("Alice"), 40);
}

// The claims the key-value store keeps across visits of the slot scene (and
// restarts of the game, whose save holds the store).
TEST_F(ProtocolTest, AClaimIsKeptUntilItsAnswerWhateverTheAnswer) {
  struct Case {
    int64_t opCode;
    const char* jsonData;
  };
  // A credit and a refusal are both final, so each must bring the ledger back from 120 to 0.
  // Keeping a refused claim would send it again on each later visit.
  for (const Case& c : {Case{4, "{\"balance\":620}"}, Case{3, "{\"Code\":5,\"Message\":\"No bonus game was won.\"}"}}) {
    // Resets the entry so that both rounds start with nothing owed. The fixture's own client is
    // never initialized here, so only `visit` hears the server.
    storage->PutData(BonusClaimLedger::Key("Alice"), serial::ObjectRef(0));
    auto visit = std::make_shared<SlotsMatchMaking>("Alice");
    visit->Initialize();
    server->Reply("joinSlots", "{\"value\":\"m1.nakama\"}");
    server->match.Deliver("m1.nakama", 0, "{\"balance\":500}");
    visit->BonusGameReward(120);
    EXPECT_EQ(BonusClaimLedger::Open("Alice"), 120) << c.opCode;
    server->match.Deliver("m1.nakama", c.opCode, c.jsonData);
    EXPECT_EQ(BonusClaimLedger::Open("Alice"), 0) << c.opCode;
    // Ends this visit's listening before the next round starts a second client on the same double.
    visit->Leave();
  }
}

TEST_F(ProtocolTest, AClaimOpenWhenLeavingGoesAfterTheFirstJoinOfTheThemesNextVisitOnly) {
  Join();
  server->match.Deliver("m1.nakama", 0, "{\"balance\":500}");
  match->BonusGameReward(120);
  match->Leave();
  // Plays one visit up to the confirmed join and checks that no claim goes out before the
  // greeting. The caller has to Leave the returned client before the next visit, or two clients
  // would listen to the same server.
  auto visit = [&](const std::string& theme, const std::string& id) {
    auto next = std::make_shared<SlotsMatchMaking>(theme);
    const size_t before = Claims(server->match).size();
    next->Initialize();
    server->Reply("joinSlots", "{\"value\":\"" + id + "\"}");
    EXPECT_EQ(Claims(server->match).size(), before) << "not before the server greets the join: " << id;
    server->match.Deliver(id, 0, "{\"balance\":500}");
    return next;
  };
  // The ledger is kept per theme, so WildWest neither sends nor counts what Alice's match still
  // owes.
  auto other = visit("WildWest", "w1.nakama");
  EXPECT_EQ(Claims(server->match).size(), 1u) << "another theme's match owes it nothing";
  EXPECT_EQ(other->PendingClaims(), 0u);
  other->Leave();
  auto again = visit("Alice", "m2.nakama");
  EXPECT_EQ(Claims(server->match).back(), "m2.nakama {\"command\":\"bonus\",\"winAmount\":120}");
  EXPECT_TRUE(again->IsJoined());
  // This client never had BonusGameReward called; its one pending claim was read from the ledger.
  EXPECT_EQ(again->PendingClaims(), 1u);
  server->match.Deliver("m2.nakama", 4, "{\"balance\":620}");
  EXPECT_EQ(again->PendingClaims(), 0u);
  EXPECT_EQ(BonusClaimLedger::Open("Alice"), 0);
  again->Leave();
  auto third = visit("Alice", "m3.nakama");
  // Two in all: the first client's send and the one repeated by `again`. The answer emptied the
  // ledger, so the third visit finds nothing.
  EXPECT_EQ(Claims(server->match).size(), 2u) << "answered: sent no more";
  third->Leave();
}

TEST_F(ProtocolTest, AStoredClaimThatIsNoAmountIsNone) {
  // A negative whole number, a fraction, a boolean and an empty value. None is an amount that can
  // be claimed, so each has to be read as no claim, without stopping the join.
  const serial::ObjectRef odd[] = {serial::ObjectRef(-5), serial::ObjectRef(1.5f), serial::ObjectRef(true),
                                   serial::ObjectRef()};
  for (const serial::ObjectRef& value : odd) {
    storage->PutData(BonusClaimLedger::Key("Alice"), value);
    auto visit = std::make_shared<SlotsMatchMaking>("Alice");
    visit->Initialize();
    server->Reply("joinSlots", "{\"value\":\"m1.nakama\"}");
    server->match.Deliver("m1.nakama", 0, "{\"balance\":500}");
    EXPECT_TRUE(Claims(server->match).empty());
    EXPECT_EQ(visit->PendingClaims(), 0u);
    visit->Leave();
  }
  // The log isn't cleared between rounds, so both messages are still there: -5 has the right type
  // but a wrong value, while a value such as 1.5 already fails on its type.
  EXPECT_TRUE(log.ContainsFragment("\"BonusClaimAlice\" holds -5 chips"));
  EXPECT_TRUE(log.ContainsFragment("The value of \"BonusClaimAlice\" is not of the type read"));
}

// A new socket doesn't carry the old match over: the client leaves it, unhooks and asks for a
// match again, and hooks only when the reply arrives.
TEST_F(ProtocolTest, AReplacedSocketLeavesTheOldMatchAndJoinsAgain) {
  Join();
  server->sent.clear();
  server->match.OnSocketUpdated.Invoke();
  EXPECT_EQ(server->match.leaves, (std::vector<std::string>{"m1.nakama"}));
  EXPECT_EQ(server->JoinRequests(), 1u);
  EXPECT_EQ(server->match.Hooks(), 0u);  // unhooked until the reply
  server->Reply("joinSlots", "{\"value\":\"m3.nakama\"}");
  EXPECT_EQ(server->match.joins.back(), "m3.nakama");
  EXPECT_EQ(server->match.Hooks(), 1u);
  server->match.Deliver("m3.nakama", 0, "{\"balance\":9}");
  EXPECT_EQ(events, (Events{"started:9", "reconnected"}));
}

TEST_F(ProtocolTest, AClosedSocketConnectsAgainAndReportsTheLoss) {
  Join();
  // With a connect that succeeds, the double would change the socket and start a rejoin. Failing
  // it leaves just the loss and the one attempt to check.
  server->connectSucceeds = false;
  server->OnSocketDisconnectedEvent.Invoke();
  EXPECT_EQ(server->connects, 1);
  EXPECT_EQ(events, (Events{"disconnected"}));
  events.clear();
  server->OnSocketReceivedErrorEvent.Invoke();
  EXPECT_EQ(events, (Events{"error"}));
}

TEST_F(ProtocolTest, LeaveUnhooksEverything) {
  Join();
  match->Leave();
  EXPECT_EQ(server->match.leaves, (std::vector<std::string>{"m1.nakama"}));
  // The client is the only listener on this double, so each count must fall to zero. A hook left
  // behind would let the later socket change ask for a match after leaving.
  EXPECT_EQ(server->Listeners("joinSlots"), 0u);
  EXPECT_EQ(server->match.Hooks(), 0u);
  EXPECT_EQ(server->match.OnSocketUpdated.Count(), 0u);
  EXPECT_EQ(server->OnSocketDisconnectedEvent.Count(), 0u);
  server->sent.clear();
  server->match.OnSocketUpdated.Invoke();
  EXPECT_TRUE(server->sent.empty());
}

TEST_F(ProtocolTest, DestroyedWithoutLeaveUnhooks) {
  Join();
  // The fixture holds the only reference it knows of, so the reset has to destroy the client. A
  // hook that shared ownership of it would keep it alive and the counts would not drop.
  match.reset();
  EXPECT_EQ(server->Listeners("joinSlots"), 0u);
  EXPECT_EQ(server->match.Hooks(), 0u);
}

TEST_F(ProtocolTest, NoServerIsAMatchError) {
  // Empties the holder of the config and storage managers as well; the fixture's own pointers keep
  // those objects alive.
  GameCore::ManagersHolder::Clear();
  match->Initialize();
  EXPECT_EQ(events, (Events{"error"}));
  EXPECT_TRUE(log.ContainsFragment("No game server"));
  match->Bet(1, 40);  // nothing to send to: logged
  EXPECT_TRUE(log.ContainsFragment("MakeBet ERROR: "));
}

TEST_F(ProtocolTest, AConnectionThatReturnsLaterStillJoins) {
  server->hasCommands = false;
  server->connected = false;
  match->Initialize();
  EXPECT_EQ(server->connects, 1);
  EXPECT_EQ(events, (Events{"disconnected"}));
  // The join request isn't sent from Initialize but within the next frames, well before a rejoin
  // interval has passed.
  engine::Engine::RunFrames(2);
  EXPECT_EQ(server->JoinRequests(), 1u);
  server->Reply("joinSlots", "{\"value\":\"late.nakama\"}");
  EXPECT_EQ(server->match.joins, (std::vector<std::string>{"late.nakama"}));
}

// ---- the answer's readers ----

class AnswerTest : public ProtocolTest {};

TEST_F(AnswerTest, WonLinesFollowTheAnswersOrderAndTheWinGridTheirCells) {
  // "won" maps a line's name to a list of its wins. Line "4" has two wins, "99" has no
  // configuration, and "1" claims 9 cells on a line of five, so four wins come in and three are
  // expected out.
  AnswerSlotSpin answer = AnswerSlotSpin::FromJson(Answer(
      "[0,1,2,3,4,5,6,7,8,0,1,2,3,4,5]",
      ",\"won\":{\"4\":[{\"id\":1,\"num\":2,\"payoff\":5,\"winAmount\":10},{\"id\":2,\"num\":3,\"payoff\":5,\"winAmount\":"
      "15}],\"99\":[{\"id\":1,\"num\":3,\"payoff\":1,\"winAmount\":1}],\"1\":[{\"id\":3,\"num\":9,\"payoff\":1,"
      "\"winAmount\":30}]}"));
  const auto lines = answer.GetWonLines();
  ASSERT_EQ(lines.size(), 3u);  // "99" is not configured: skipped
  EXPECT_EQ(lines[0].name, "4");
  EXPECT_EQ(lines[1].name, "4");
  // Two wins on one line become two entries that share the same cells and differ in `num` and
  // `winAmount`.
  EXPECT_EQ(lines[0].items, lines[1].items);
  EXPECT_EQ(lines[0].num, 2);
  EXPECT_EQ(lines[1].winAmount, 15);
  EXPECT_EQ(lines[2].name, "1");
  EXPECT_EQ(lines[2].num, 5);  // clamped to the line
  EXPECT_TRUE(log.ContainsFragment("No configured line 99"));
  // The grid is indexed by row, then reel, and combines the wins: on line "4" the lengths 2 and 3
  // together mark three cells. Its fifth cell, row 0 of reel 4, stays unmarked.
  const auto grid = answer.GetWinItemsField();
  // Line "4" runs rows 0,1,2,1,0; its first three cells win; line "1" is row 1 throughout.
  EXPECT_TRUE(grid[0][0]);
  EXPECT_TRUE(grid[1][1]);
  EXPECT_TRUE(grid[2][2]);
  EXPECT_FALSE(grid[0][4]);
  // Line "1" was clamped from 9 to 5, so it marks row 1 on all five reels and nothing beyond.
  for (int reel = 0; reel < 5; ++reel) EXPECT_TRUE(grid[1][reel]);
}

TEST_F(AnswerTest, NoWonOrAnEmptyWonGivesAnEmptyGrid) {
  // A missing "won" and an empty one have to read alike: no lines and no marked cell.
  for (const std::string& extra : {std::string(), std::string(",\"won\":{}")}) {
    AnswerSlotSpin answer = AnswerSlotSpin::FromJson(Answer("[0,1,2,3,4,5,6,7,8,0,1,2,3,4,5]", extra));
    EXPECT_TRUE(answer.GetWonLines().empty());
    for (const auto& row : answer.GetWinItemsField())
      for (bool cell : row) EXPECT_FALSE(cell);
  }
}

TEST_F(AnswerTest, AuthoredLinesOutsideTheFieldAreSkipped) {
  // Replaces the fixture's lines for this test. Line "1" puts reel 0 on row 3, while rows run from
  // 0 to 2; line "2" has one cell instead of five. Either fault drops the whole line, even when
  // its win is only one cell long.
  configs->SetLocalConfig("SlotsConfig",
                          "{\"minBet\":1,\"maxBet\":2,\"lines\":2,\"lineConfigs\":[{\"name\":\"1\",\"items\":[{\"reel\":0,"
                          "\"item\":3},{\"reel\":1,\"item\":1},{\"reel\":2,\"item\":1},{\"reel\":3,\"item\":1},{"
                          "\"reel\":4,\"item\":1}]},{\"name\":\"2\",\"items\":[{\"reel\":0,\"item\":0}]}]}");
  AnswerSlotSpin answer = AnswerSlotSpin::FromJson(
      Answer("[0,1,2,3,4,5,6,7,8,0,1,2,3,4,5]",
             ",\"won\":{\"1\":[{\"id\":1,\"num\":3,\"payoff\":1,\"winAmount\":1}],\"2\":[{\"id\":1,\"num\":1,"
             "\"payoff\":1,\"winAmount\":1}]}"));
  EXPECT_TRUE(answer.GetWonLines().empty());
  EXPECT_TRUE(log.ContainsFragment("is not five cells of the field"));
}

TEST_F(AnswerTest, BonusGameRecord) {
  // `present` tells whether a bonus record is read at all, `count` how many stages it has.
  struct Case {
    std::string stages;
    bool present;
    size_t count;
  };
  // Without "bonus_win" there is no record, even if a stage is given. Stages are read from 1
  // upwards until one is missing, so a lone stage 2 gives none, while 1 and 2 together give two.
  const std::vector<Case> cases = {
      {"", false, 0},
      {",\"bonusGameStages\":{\"stage_1_win\":\"5\"}", false, 0},
      {",\"bonusGameStages\":{\"bonus_win\":\"100\"}", true, 0},
      {",\"bonusGameStages\":{\"bonus_win\":\"100\",\"stage_2_win\":\"5\"}", true, 0},
      {",\"bonusGameStages\":{\"bonus_win\":\"100\",\"stage_1_win\":\"5\",\"stage_2_win\":\"6\"}", true, 2},
  };
  for (const Case& c : cases) {
    AnswerSlotSpin answer = AnswerSlotSpin::FromJson(Answer("[0,1,2,3,4,5,6,7,8,0,1,2,3,4,5]", c.stages));
    auto result = answer.GetBonusGameResult();
    EXPECT_EQ(result != nullptr, c.present) << c.stages;
    if (result) {
      EXPECT_TRUE(result->isActiveGame);
      EXPECT_EQ(result->result, "100");
      EXPECT_EQ(result->stages.size(), c.count) << c.stages;
    }
  }
  // For a stage, "stage_N" gives its args, "stage_N_win" its result, and another suffix a named
  // list in additionArgs. Stage 1 has no plain "stage_1", so its args stay unset instead of being
  // an empty list.
  AnswerSlotSpin answer = AnswerSlotSpin::FromJson(
      Answer("[0,1,2,3,4,5,6,7,8,0,1,2,3,4,5]",
             ",\"bonusGameStages\":{\"bonus_win\":\"7\",\"stage_1_win\":\"3\",\"stage_1_mul\":\"1,2\",\"stage_2\":\"a,,"
             "b\",\"stage_2_win\":\"4\",\"stage_2_prize\":\"9\"}"));
  auto result = answer.GetBonusGameResult();
  ASSERT_EQ(result->stages.size(), 2u);
  EXPECT_FALSE(result->stages[0].args.has_value());
  EXPECT_EQ(result->stages[0].result, "3");
  EXPECT_EQ(result->stages[0].additionArgs.at("mul"), (std::vector<std::string>{"1", "2"}));
  // Splitting at commas keeps empty pieces, so "a,,b" gives three entries and later positions
  // don't shift. A value without a comma, such as "9", becomes a list of one.
  EXPECT_EQ(*result->stages[1].args, (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(result->stages[1].additionArgs.at("prize"), (std::vector<std::string>{"9"}));
}

}  // namespace
