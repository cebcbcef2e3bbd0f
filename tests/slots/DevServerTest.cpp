// The slot match and the machine against the in-process development server
// in its scripted mode: joining, answers and their checks, forced op codes,
// rejoining after a replaced or dropped socket, and whole spins of the
// controller (a win, the time-out, free spins, the bonus game).
#include <gtest/gtest.h>

#include "framework/storage/DataStorage.h"
#include "server/game/SlotMatch.h"
#include "slots/bonus/AliceBonusGame.h"
#include "slots/bonus/BonusGameRules.h"
#include "slots/bonus/BonusGameTemplates.h"
#include "slots/controller/SlotMachineBuilder.h"
#include "slots/model/SlotSignals.h"
#include "slots/protocol/BonusClaimLedger.h"
#include "slots/protocol/SlotsMatchMaking.h"
#include "tests/slots/support/DevServerMachineTest.h"
#include "tests/slots/support/RecordingBonusGame.h"

namespace {

using Gameplay::Slots::Server::AnswerSlotSpin;
using Gameplay::Slots::Server::SlotsMatchMaking;
using slots_test::PumpUntil;
using Tavrin::MiniGames::Slots::Slot5x3Controller;
using Tavrin::MiniGames::Slots::Data::Slot5x3State;

// Line "1" (the middle row) with three 0 icons: 40 times the line bet.
const std::initializer_list<int> kLineWin = {5, 0, 6, 7, 0, 8, 5, 0, 6, 1, 2, 3, 4, 5, 6};
// The reels are filled one after another, top to bottom, so the first two hold 1 2 3 and 4 5 6.
// They share no icon, so no run from the left can form, and a spin on this field just costs its
// bet.
const std::initializer_list<int> kLose = {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7};
// Three bonus icons: the Alice bonus game.
const std::initializer_list<int> kBonus = {10, 1, 2, 3, 10, 5, 6, 7, 10, 0, 1, 2, 3, 4, 5};

// A claim the server holds back, neither paid nor answered.
DevServer::ScriptedAnswer HeldClaim() {
  // The command ties the answer to the bonus claim, not to a spin, so it can be queued together
  // with the spin's field before either request is sent. The claim stays open until the script's
  // Release.
  DevServer::ScriptedAnswer held;
  held.command = DevServer::SlotScript::Bonus;
  held.withhold = true;
  return held;
}

// Runs one match against the server and records what its events deliver. The tests wait on these
// records through PumpUntil and compare them afterwards.
class MatchTest : public slots_test::DevServerMachineTest {
 protected:
  // The handlers are attached before Join calls Initialize, so the first greeting cannot slip past
  // them.
  void SetUp() override {
    DevServerMachineTest::SetUp();
    match = std::make_shared<SlotsMatchMaking>("Alice");
    match->OnGameStarted += [this](const SlotsMatchMaking::Player& p) { balances.push_back(p.balance); };
    match->OnSpinResponse += [this](const AnswerSlotSpin& a) { answers.push_back(a); };
    match->OnMatchError += [this] { ++errors; };
    match->OnLowBalance += [this] { ++low; };
    match->OnMatchDisconnected += [this] { ++disconnected; };
    match->OnMatchReconnected += [this] { ++reconnected; };
    match->OnBalanceUpdated += [this](int b) { updated.push_back(b); };
  }
  // The match goes first, while the server and client of the base fixture are still there. Its
  // handlers also point into this fixture.
  void TearDown() override {
    match.reset();
    DevServerMachineTest::TearDown();
  }
  // A fatal assertion in a helper returns from the helper only, so a failed join is reported but
  // the test body still runs on.
  void Join() {
    match->Initialize();
    ASSERT_TRUE(PumpUntil([&] { return !balances.empty(); }));
  }

  // Holds one entry per greeting in balances, so its size counts the joins, and one per balance
  // update in updated.
  std::shared_ptr<SlotsMatchMaking> match;
  std::vector<int> balances, updated;
  std::vector<AnswerSlotSpin> answers;
  // The first join raises OnMatchReconnected too, so reconnected stands at 1 after Join and at 2
  // after one rejoin.
  int errors = 0, low = 0, disconnected = 0, reconnected = 0;
};

TEST_F(MatchTest, JoinsBetsAndReadsTheAnswerWithTheSharedLines) {
  Join();
  EXPECT_EQ(balances, (std::vector<int>{2000}));
  EXPECT_EQ(reconnected, 1);
  // The answer is queued before the bet is sent, so the server finds it waiting when the request
  // arrives.
  Script().Push(userId, Field(kLineWin));
  match->Bet(1, 40);
  ASSERT_TRUE(PumpUntil([&] { return !answers.empty(); }));
  const AnswerSlotSpin& answer = answers[0];
  // The field named winAmount carries the balance after the spin, not the win: 2000 less the bet
  // of 40, plus 40 times the line bet of 1, is 2000 again.
  EXPECT_EQ(answer.winAmount, 2000 - 40 + 40);
  const auto lines = answer.GetWonLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].name, "1");
  // Three icons match, yet items below covers all five reels of the line.
  EXPECT_EQ(lines[0].num, 3);
  EXPECT_EQ(lines[0].items.size(), 5u);
  // The win field is indexed by row, then reel. Row 1 of reel 2 is entry 2 * 3 + 1 = 7 of the list
  // counted from 0, the last of the three 0 icons.
  EXPECT_TRUE(answer.GetWinItemsField()[1][2]);
  EXPECT_EQ(answer.GetField()[1][1], 0);
}

TEST_F(MatchTest, AMalformedAnswerAndForcedOpCodes) {
  Join();
  // Three icons cannot fill the fifteen cells of the field, so the client has to refuse this
  // answer.
  DevServer::ScriptedAnswer bad;
  bad.jsonData = "{\"combination\":[1,2,3],\"winAmount\":5}";
  Script().Push(userId, bad);
  // Both answers are queued up front and used in order, one per bet: the malformed one first, then
  // op code 2.
  DevServer::ScriptedAnswer lowBalance;
  lowBalance.opCode = 2;
  Script().Push(userId, lowBalance);
  match->Bet(1, 40);
  ASSERT_TRUE(PumpUntil([&] { return errors == 1; }));
  // A refused answer raises OnMatchError alone and never reaches OnSpinResponse.
  EXPECT_TRUE(answers.empty());
  match->Bet(1, 40);
  ASSERT_TRUE(PumpUntil([&] { return low == 1; }));
  // The count is still the one from the malformed answer, so low balance has its own event and is
  // not reported as an error as well.
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(updated, (std::vector<int>{2000})) << "the balance of the low-balance answer";
  EXPECT_TRUE(match->MatchId().empty()) << "op code 2 left the match: its id is forgotten";
  // The match is joined again, and the chips purchase that follows reaches the server.
  ASSERT_TRUE(PumpUntil([&] { return match->IsJoined(); }));
  // The second greeting comes from the rejoin, which the match starts without a call from the
  // test.
  EXPECT_EQ(balances.size(), 2u);
  // The balance is still 2000, neither scripted bet having been charged, so a purchase of 1000
  // must give 3000.
  match->AddBalance(1000);
  ASSERT_TRUE(PumpUntil([&] { return updated.size() == 2; }));
  EXPECT_EQ(updated[1], 3000);
}

TEST_F(MatchTest, AReplacedSocketRejoins) {
  Join();
  const std::string first = match->MatchId();
  // Connecting a second time replaces the socket under a joined match. The task is kept in a local
  // and polled, as it completes only while the pump runs.
  engine::Task<GameServer::IServer*> again = client->Connect();
  ASSERT_TRUE(PumpUntil([&] { return again.IsCompleted(); }));
  // The second greeting shows that the match noticed the new socket and joined again by itself.
  ASSERT_TRUE(PumpUntil([&] { return balances.size() == 2; }));
  EXPECT_EQ(reconnected, 2);
  // A whole spin after the rejoin shows that the match is usable, not merely greeted.
  Script().Push(userId, Field(kLose));
  match->Bet(1, 40);
  ASSERT_TRUE(PumpUntil([&] { return answers.size() == 1; }));
  EXPECT_FALSE(match->MatchId().empty());
  (void)first;
}

TEST_F(MatchTest, ADroppedSocketReconnectsAndRejoins) {
  Join();
  // The server closes the socket in place of answering the bet.
  DevServer::ScriptedAnswer drop;
  drop.dropSocket = true;
  Script().Push(userId, drop);
  match->Bet(1, 40);
  // The wait needs both the loss and the second greeting, and gets a longer limit of 15 because it
  // spans a reconnect. The loss is tested with >= as it may be reported more than once.
  ASSERT_TRUE(PumpUntil([&] { return disconnected >= 1 && balances.size() == 2; }, 15));
  // Queued only after the rejoin, so this answer belongs to the second bet.
  Script().Push(userId, Field(kLose));
  match->Bet(1, 40);
  ASSERT_TRUE(PumpUntil([&] { return answers.size() == 1; }));
}

TEST_F(MatchTest, ABonusWinIsPaidByTheServer) {
  Join();
  Script().Push(userId, Field(kBonus));
  match->Bet(1, 40);
  ASSERT_TRUE(PumpUntil([&] { return !answers.empty(); }));
  // The three 10 icons lie on different rows of the first three reels, so the bonus does not
  // depend on one straight row.
  ASSERT_TRUE(answers[0].GetBonusGameResult());
  match->BonusGameReward(120);
  ASSERT_TRUE(PumpUntil([&] { return !updated.empty(); }));
  // The claim's answer carries the new balance, not the sum paid, so it is compared with the
  // balance after the spin plus 120.
  EXPECT_EQ(updated[0], answers[0].winAmount + 120);
}

TEST_F(MatchTest, ABonusClaimLostWithItsSocketIsSentAgainAndPaidOnce) {
  Join();
  Script().Push(userId, Field(kBonus));
  DevServer::ScriptedAnswer lost;
  // Marked as a bonus answer, so the spin passes normally and the socket is dropped only when the
  // claim arrives.
  lost.command = DevServer::SlotScript::Bonus;
  lost.dropSocket = true;
  Script().Push(userId, lost);
  match->Bet(1, 40);
  ASSERT_TRUE(PumpUntil([&] { return !answers.empty(); }));
  // The balance after the spin and before the claim is paid, from which the later sums are
  // reckoned.
  const int before = answers[0].winAmount;
  // The server closes the socket instead of paying; the client reconnects,
  // joins again and sends the claim once more.
  match->BonusGameReward(120);
  ASSERT_TRUE(PumpUntil([&] { return !updated.empty(); }, 15));
  EXPECT_GE(disconnected, 1);
  EXPECT_EQ(balances.size(), 2u) << "greeted again, before the claim was paid";
  EXPECT_EQ(balances.back(), before);
  // The whole list is compared, so a second payment would show up as another entry or as a balance
  // 240 higher.
  EXPECT_EQ(updated, (std::vector<int>{before + 120}));
  // Once answered, the claim has to leave the pending list, or the next join would send it again.
  EXPECT_EQ(match->PendingClaims(), 0u);
  // Paid once: the next spin starts from the balance with one win.
  Script().Push(userId, Field(kLose));
  match->Bet(1, 40);
  ASSERT_TRUE(PumpUntil([&] { return answers.size() == 2; }));
  // The server's own balance confirms the single payment: one win of 120 and one bet of 40 on top
  // of the earlier balance.
  EXPECT_EQ(answers[1].winAmount, before + 120 - 40);
}

TEST_F(MatchTest, AClaimStillOpenWhenTheSceneEndsIsPaidOnceAtTheThemesNextVisit) {
  auto storage = std::make_shared<Managers::DataStorage>();
  GameCore::ManagersHolder::AddManager(storage);
  Join();
  Script().Push(userId, Field(kBonus));
  Script().Push(userId, HeldClaim());
  match->Bet(1, 40);
  ASSERT_TRUE(PumpUntil([&] { return !answers.empty(); }));
  const int before = answers[0].winAmount;
  // The claim is sent but held, so the match is left below with its win neither paid nor refused.
  match->BonusGameReward(120);
  ASSERT_TRUE(PumpUntil([&] { return Script().Held(userId) == 1; }));
  match->Leave();
  // The open sum outlives the match in the ledger, kept under the theme's name, which is how the
  // next match for "Alice" can find it.
  EXPECT_EQ(Gameplay::Slots::Server::BonusClaimLedger::Open("Alice"), 120);
  // The next visit of the theme: greeted with the balance without the win, then paid.
  auto visit = [&](std::vector<int>& greeted, std::vector<int>& paid) {
    // A new match for the same theme, with its handlers attached before Initialize. They write
    // through references, so the caller's lists are declared before the returned match and outlive
    // it.
    auto next = std::make_shared<SlotsMatchMaking>("Alice");
    next->OnGameStarted += [&greeted](const SlotsMatchMaking::Player& p) { greeted.push_back(p.balance); };
    next->OnBalanceUpdated += [&paid](int balance) { paid.push_back(balance); };
    next->Initialize();
    return next;
  };
  std::vector<int> greeted, paid;
  auto next = visit(greeted, paid);
  // The test sends no claim of its own here: joining alone has to bring the payment. The one held
  // answer is used up, so this claim is paid normally.
  ASSERT_TRUE(PumpUntil([&] { return !paid.empty(); }));
  EXPECT_EQ(greeted, (std::vector<int>{before}));
  EXPECT_EQ(paid, (std::vector<int>{before + 120}));
  // The ledger is cleared by the payment, which keeps a third visit from claiming the 120 again.
  EXPECT_EQ(Gameplay::Slots::Server::BonusClaimLedger::Open("Alice"), 0);
  next->Leave();
  std::vector<int> greetedLater, paidLater;
  auto later = visit(greetedLater, paidLater);
  // A third visit looks for a double payment. It must be greeted with the sum already credited and
  // have no request left open.
  ASSERT_TRUE(PumpUntil([&] { return !greetedLater.empty(); }));
  EXPECT_EQ(greetedLater, (std::vector<int>{before + 120})) << "credited once";
  EXPECT_EQ(later->Unanswered(), 0u) << "nothing is claimed again";
  later->Leave();
}

// ---- the machine ----

class ServerMachineTest : public slots_test::DevServerMachineTest {
 protected:
  // The machine with a recording bonus game, or with `game`.
  void Open(Tavrin::MiniGames::Slots::BonusGames::BaseSlotBonusGame* game = nullptr) {
    // Gives the machine its normal and blurred icon sprites, the only parts of the look these
    // tests fill in.
    Tavrin::MiniGames::Slots::SlotMachineLook look;
    look.icons = Sprites("icon");
    look.blurIcons = Sprites("blur");
    machine = Tavrin::MiniGames::Slots::SlotMachineBuilder::Build(look);
    // The bonusGame field is set only when no game is passed in. With a game of its own, a test
    // must not call TakeBonusWin, which reads that field.
    if (!game) game = bonusGame = engine::GameObject::Create("BonusGame")->AddComponent<slots_test::RecordingBonusGame>();
    machine->SetBonusGame(game);
    // Attached before Initialize, so errors raised while joining are recorded too.
    machine->OnError += [this](int code) { errors.push_back(code); };
    machine->Initialize(Tavrin::MiniGames::Slots::Data::SlotsType::Alice);
    // The starting balance of 2000 shows that the server's greeting has reached the machine.
    ASSERT_TRUE(PumpUntil([&] { return machine->Balance() == 2000; }));
    bus->Subscribe<Tavrin::MiniGames::Slots::SlotCreateNotificationSignal>(noticeHandler);
  }
  void TearDown() override {
    // The handler points into this fixture, so it leaves the bus before anything is destroyed.
    bus->Unsubscribe<Tavrin::MiniGames::Slots::SlotCreateNotificationSignal>(noticeHandler);
    // The machine goes before the server object it holds on to.
    if (machine) engine::Object::DestroyImmediate(machine->gameObject());
    DevServerMachineTest::TearDown();
  }
  // Spins and waits (in real time, no virtual time passing) for the answer.
  void SpinAndAwait() {
    // Since the virtual clock stands still during the pump, a slow answer cannot set off the
    // machine's four-second time-out.
    machine->Spin();
    ASSERT_TRUE(PumpUntil([&] { return machine->HasSpinResult(); }));
  }
  // Spins into the bonus game (its answer scripted) and takes `win` there;
  // `before` is the balance then.
  void TakeBonusWin(int win, int& before) {
    // The answer arrives in real time, but the reels and the start of the bonus game need the
    // virtual clock, so the second wait runs the engine. The balance is read before End, which
    // sets off the claim.
    SpinAndAwait();
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return !bonusGame->starts.empty(); }, 30));
    before = machine->Balance();
    bonusGame->End(win);
  }
  // Answers false when the virtual seconds run out. It is met at once if the machine is already in
  // the state, so a wait for Idle makes sense only after a spin has begun.
  bool RunUntilState(Slot5x3State state, double seconds = 30) {
    return engine::Engine::RunUntil([&] { return machine->State() == state; }, seconds);
  }

  // The machine belongs to its game object, which TearDown destroys. This pointer does not own it.
  Slot5x3Controller* machine = nullptr;
  slots_test::RecordingBonusGame* bonusGame = nullptr;
  // Holds the codes given to OnError: 0 for the time-out and 1 for a low balance in the tests
  // below.
  std::vector<int> errors;
  std::vector<Tavrin::MiniGames::Slots::SlotCreateNotificationSignal> notices;
  // Kept as a member so that the same object can be subscribed and later unsubscribed.
  engine::Action<const Tavrin::MiniGames::Slots::SlotCreateNotificationSignal&> noticeHandler =
      [this](const Tavrin::MiniGames::Slots::SlotCreateNotificationSignal& notice) {
        // The notice is recorded first, then completed at once, so a task waiting for its
        // completion does not hold up the machine.
        notices.push_back(notice);
        bus->Fire(Tavrin::MiniGames::Slots::SlotNotificationCompletedSignal{});
      };
};

TEST_F(ServerMachineTest, AWinningSpinFromIdleToIdle) {
  Open();
  Script().Push(userId, Field(kLineWin));
  SpinAndAwait();
  ASSERT_TRUE(RunUntilState(Slot5x3State::Idle));
  // The 40 bet and the 40 won on the middle row cancel out. A lost spin would leave 1960.
  EXPECT_EQ(machine->Balance(), 2000);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ServerMachineTest, AWithheldAnswerTimesOutAfterFourSecondsAndStillCompletes) {
  Open();
  DevServer::ScriptedAnswer held = Field(kLose);
  held.withhold = true;
  Script().Push(userId, held);
  machine->Spin();
  // The request must have reached the server before the clock moves, so the time-out measures a
  // missing answer and not a bet still under way.
  ASSERT_TRUE(PumpUntil([&] { return Script().Held(userId) == 1; }));
  engine::Engine::RunFor(3.9);
  EXPECT_TRUE(errors.empty());
  // The clock now stands at 4.1 s, just past the limit that 3.9 s had not reached.
  engine::Engine::RunFor(0.2);
  EXPECT_EQ(errors, (std::vector<int>{0}));
  // A late answer still counts: the machine takes it after the error, finishes the spin and
  // charges the bet, 2000 - 40 = 1960.
  Script().Release(userId);
  ASSERT_TRUE(PumpUntil([&] { return machine->HasSpinResult(); }));
  ASSERT_TRUE(RunUntilState(Slot5x3State::Idle));
  EXPECT_EQ(machine->Balance(), 1960);
}

TEST_F(ServerMachineTest, TenFreeSpinsPlayedAtNoCost) {
  Open();
  // The 11 icons stand at the top of the first three reels and grant the free spins.
  Script().Push(userId, Field({11, 1, 2, 11, 4, 5, 11, 7, 8, 0, 1, 2, 3, 4, 5}));
  // One losing field for each free spin, so no win can hide a bet that was wrongly charged.
  for (int i = 0; i < 10; ++i) Script().Push(userId, Field(kLose));
  SpinAndAwait();
  ASSERT_TRUE(RunUntilState(Slot5x3State::Idle));
  ASSERT_TRUE(machine->IsFreeSpin());
  // Read after the granting spin, whose own bet was paid, so the comparison covers the ten free
  // spins only.
  const int balance = machine->Balance();
  for (int i = 0; i < 10; ++i) {
    SpinAndAwait();
    ASSERT_TRUE(RunUntilState(Slot5x3State::Idle)) << i;
  }
  EXPECT_FALSE(machine->IsFreeSpin());
  EXPECT_EQ(machine->Balance(), balance) << "free spins took no chips on either side";
  ASSERT_FALSE(notices.empty());
  // The last notice is the summary of the run, sent after the tenth spin.
  EXPECT_EQ(notices.back().type, Tavrin::MiniGames::Slots::Data::SlotNotificationType::FreeSpinCompleted);
}

TEST_F(ServerMachineTest, TheBonusGameWinReachesTheServer) {
  Open();
  Script().Push(userId, Field(kBonus));
  // Counting starts before the spin, so the wait for 1 below relies on the spin itself raising no
  // balance change.
  int changed = 0;
  machine->OnBalanceChanged += [&](int) { ++changed; };
  int before = 0;
  // The helper's fatal assertions would end only the helper. Without this wrapper the test would
  // go on with before still at 0.
  ASSERT_NO_FATAL_FAILURE(TakeBonusWin(120, before));
  ASSERT_TRUE(PumpUntil([&] { return changed == 1; }));
  EXPECT_EQ(machine->Balance(), before + 120);
  ASSERT_TRUE(RunUntilState(Slot5x3State::Idle));
}

TEST_F(ServerMachineTest, TheNextSpinWaitsForTheBonusClaimsAnswer) {
  Open();
  Script().Push(userId, Field(kBonus));
  Script().Push(userId, HeldClaim());
  int changed = 0;
  machine->OnBalanceChanged += [&](int) { ++changed; };
  int before = 0;
  ASSERT_NO_FATAL_FAILURE(TakeBonusWin(120, before));
  // The machine comes back to Idle while the claim is open, so its state alone does not tell that
  // a spin is allowed.
  ASSERT_TRUE(RunUntilState(Slot5x3State::Idle));
  ASSERT_TRUE(PumpUntil([&] { return Script().Held(userId) == 1; }));
  machine->Spin();
  // One virtual second gives a wrongly accepted spin time to leave Idle or take its bet.
  engine::Engine::RunFor(1);
  EXPECT_EQ(machine->State(), Slot5x3State::Idle) << "no spin before the claim's answer";
  EXPECT_EQ(machine->Balance(), before) << "and no bet taken";
  EXPECT_TRUE(log.ContainsFragment("A bonus claim awaits its answer: the spin waits"));
  // Releasing the claim lets the server pay and answer it, which lifts the block.
  Script().Release(userId);
  ASSERT_TRUE(PumpUntil([&] { return changed == 1; }));
  EXPECT_EQ(machine->Balance(), before + 120);
  Script().Push(userId, Field(kLose));
  SpinAndAwait();
  ASSERT_TRUE(RunUntilState(Slot5x3State::Idle));
  // Only one bet of 40 is gone, so the refused spin was dropped and not played later beside this
  // one.
  EXPECT_EQ(machine->Balance(), before + 120 - 40);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ServerMachineTest, TheAliceGameIsPaidTheWinItShows) {
  // If the two bounds differed, the game could show a win that the server would not pay in full.
  EXPECT_EQ(Tavrin::MiniGames::Slots::BonusGames::BonusGameRules::BonusWinPerStake,
            DevServer::SlotMatch::BonusWinPerStake)
      << "the game and the server bound a bonus win alike";
  // The largest amount configured last: the wheel can show it on a winnable segment.
  configs->SetLocalConfig("AliceBonusGameConfig",
                          R"({"bigCircleItemsConfigs":[{"bet":1,"items":[1,1,1,1,1,1,20]}],)"
                          R"("aliceBonusSpinConfigs":[{"loseChance":0,"continuePrice":5}]})");
  // The prefab must be registered under this path before the load below asks for it.
  engine::Resources::RegisterPrefab("Prefabs/Slots/SlotBonusGameAlice",
                                    &Tavrin::MiniGames::Slots::BonusGames::BonusGameTemplates::BuildAlice);
  auto* alice = engine::Instantiate(engine::Resources::Load<engine::Prefab>("Prefabs/Slots/SlotBonusGameAlice"))
                    ->GetComponent<Tavrin::MiniGames::Slots::BonusGames::AliceBonusGame>();
  ASSERT_TRUE(alice);
  // The real game is passed in, so bonusGame stays null and the test plays the game by hand.
  Open(alice);
  int changed = 0;
  machine->OnBalanceChanged += [&](int) { ++changed; };
  // Games until one shows the last configured amount.
  int shown = 0;
  // Which segment comes up is left to chance, so up to ten games are played. Eight spins at 1 each
  // make 8, so a total above 8 means the 20 was shown.
  for (int game = 0; game < 10 && shown <= 8; ++game) {
    Script().Push(userId, Field(kBonus));
    SpinAndAwait();
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return !alice->Closed(); }, 30)) << game;
    engine::Engine::RunFor(1.1);
    for (int spin = 0; spin < 8; ++spin) {
      // Called directly, as a press of the button would. The wait below has two ends because the
      // button need not come back after the eighth spin, when the progress of both girls adds up
      // to 8.
      alice->OnSpinClicked();
      ASSERT_TRUE(engine::Engine::RunUntil(
          [&] { return alice->m_spinButton->interactable() || alice->Girl1Progress() + alice->Girl2Progress() == 8; },
          40));
    }
    shown = alice->WinTotal();
    // Balance and update count are taken just before leaving, so the next change is the payment of
    // this game's win.
    const int before = machine->Balance();
    const int updates = changed;
    alice->TakeAndExit();
    ASSERT_TRUE(PumpUntil([&] { return changed == updates + 1; })) << game;
    EXPECT_EQ(machine->Balance(), before + shown) << game;
    // The machine has to be idle again before the next round can spin.
    ASSERT_TRUE(RunUntilState(Slot5x3State::Idle)) << game;
  }
  EXPECT_GT(shown, 8) << "a game showed the last configured amount";
}

TEST_F(ServerMachineTest, TheServersLowBalanceIsReported) {
  Open();
  DevServer::ScriptedAnswer lowBalance;
  lowBalance.opCode = 2;
  Script().Push(userId, lowBalance);
  machine->Spin();
  ASSERT_TRUE(PumpUntil([&] { return !errors.empty(); }));
  // The code is 1 and not the time-out's 0. The pump moves no virtual time, so the time-out could
  // not have fired.
  EXPECT_EQ(errors, (std::vector<int>{1}));
}

}  // namespace
