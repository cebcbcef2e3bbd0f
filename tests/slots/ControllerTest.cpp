// The slot machine through its controller, as the HUD drives it, against the
// match double on the virtual clock: the spin cycle and its timings, bets,
// errors, the player's stop, win evaluation, free spins, the bonus hand-off,
// intrigue and auto-spin.
#include <gtest/gtest.h>

#include "slots/model/IconsInfo.h"
#include "slots/model/SlotSignals.h"
#include "slots/tasks/spin/WaitSlotNotification.h"
#include "tests/slots/support/MachineTest.h"

namespace {

using slots_test::AnswerSpec;
using slots_test::SignalRecorder;
using Tavrin::MiniGames::Slots::ReelController;
using Tavrin::MiniGames::Slots::SlotBetChangedSignal;
using Tavrin::MiniGames::Slots::SlotErrorSignal;
using Tavrin::MiniGames::Slots::SlotSpinStartedSignal;
using Tavrin::MiniGames::Slots::SlotWinSignal;
using Tavrin::MiniGames::Slots::Data::ReelState;
using Tavrin::MiniGames::Slots::Data::Slot5x3State;
using Tavrin::MiniGames::Slots::Data::SlotNotificationType;
using States = std::vector<Slot5x3State>;

// A winning answer on line "1" (the middle row) with three 0 icons.
AnswerSpec LineWin(int slotWin = 40, int winRate = 0) {
  // The answer fits a machine opened with 1000 chips at a bet of 1 on 40 lines. A test that opens
  // with another balance must overwrite winAmount, because the machine takes that value as its new
  // balance.
  AnswerSpec spec;
  // The field is stored reel by reel, three rows to a reel, so the middle row is indexes 1, 4, 7,
  // 10 and 13. Here these hold 0, 0, 0, 2 and 5, which gives three 0 icons from the left.
  spec.combination = {5, 0, 6, 7, 0, 8, 5, 0, 6, 1, 2, 3, 4, 5, 6};
  spec.won = "{\"1\":[{\"id\":0,\"num\":3,\"payoff\":40,\"winAmount\":" + std::to_string(slotWin) + "}]}";
  spec.slotWinAmount = slotWin;
  // Despite its name, winAmount is the balance after the spin, not the win. With the default win
  // it is 1000 - 40 + 40 = 1000.
  spec.winAmount = 1000 - 40 + slotWin;
  spec.winRate = winRate;
  return spec;
}

class ControllerTest : public slots_test::MachineTest {};

TEST_F(ControllerTest, AnOrdinarySpinRunsThroughEveryStateWithItsTimings) {
  Open(1000);
  // Both recorders must exist before Spin, because the start signal fires inside that call and a
  // later recorder would miss it.
  SignalRecorder<SlotSpinStartedSignal> started(*bus);
  SignalRecorder<SlotWinSignal> wins(*bus);
  const double t0 = Now();
  machine->Spin();
  EXPECT_EQ(machine->State(), Slot5x3State::Starting) << "the chain starts within Spin";
  ASSERT_EQ(Bets().size(), 1u);
  // The bet in the message is per line, so a bet of 1 on 40 lines costs 40 chips.
  EXPECT_EQ(Bets()[0].Dump(), "{\"command\":\"bet\",\"bet\":1,\"lines\":40,\"purchase\":0}");
  ASSERT_EQ(started.count(), 1u);
  // The price is taken before any answer arrives: 1000 - 40 = 960.
  EXPECT_EQ(started.fired[0].Balance, 960);
  Answer(LineWin());

  ASSERT_TRUE(RunUntilState(Slot5x3State::Spinning));
  const double spinning = Now() - t0;
  // The last reel starts 0.6 s after the first; the state follows one frame after it is seen.
  EXPECT_NEAR(spinning, 0.6 + 2 * Frame, 2 * Frame);
  // The answer is noticed at the 2.5 s mark: the first reel stops then.
  ASSERT_TRUE(engine::Engine::RunUntil([&] { return machine->GetReels()[0]->GetReelState() == ReelState::Stopping; }, 10));
  // The 2.5 s are counted from the Spinning state, not from the tap, so the first reel stops about
  // 3.1 s after Spin.
  EXPECT_NEAR(Now() - t0, spinning + 2.5, 3 * Frame);
  ASSERT_TRUE(RunUntilState(Slot5x3State::Idle));
  // stateTimes runs parallel to states, so the checks below read index 2 as the entry into Winning
  // and index 3 as the entry into Idle. An ordinary spin goes from Spinning to Winning without
  // passing Stopping.
  EXPECT_EQ(states, (States{Slot5x3State::Starting, Slot5x3State::Spinning, Slot5x3State::Winning, Slot5x3State::Idle}));
  // Five reels one after another: four wraps (about 0.36 s) and the 0.35 s bounce each.
  const double stopping = stateTimes[2] - (t0 + spinning + 2.5);
  // Each reel waits for the one before it, so the times add up: 0.36 + 0.35 is about 0.7 s a reel
  // and 3.5 s for five. The tolerance is one frame for each reel.
  EXPECT_NEAR(stopping, 5 * 0.7, 5 * Frame);
  // The winning cells are shown for 1.95 s.
  EXPECT_NEAR(stateTimes[3] - stateTimes[2], 1.95, 2 * Frame);
  EXPECT_EQ(wins.count(), 1u);
  // The balance is the one the server sent, 1000, which equals the 960 left after the bet plus the
  // win of 40.
  EXPECT_EQ(machine->Balance(), 1000);
  // Each reel shows its column: rows top to bottom are combination[3k], [3k+1], [3k+2].
  for (int reel = 0; reel < 5; ++reel)
    for (int row = 0; row < 3; ++row)
      EXPECT_EQ(IdOf(machine->GetReels()[reel]->GetCells()[row + 1]->MainIcon()), LineWin().combination[3 * reel + row])
          << reel << "," << row;
}

// A losing answer passes through the same states as a win, but its winning step has no length.
TEST_F(ControllerTest, ALosingSpinFiresNoWinAndReturnsToIdle) {
  Open(1000);
  SignalRecorder<SlotWinSignal> wins(*bus);
  machine->Spin();
  AnswerSpec lose;
  lose.winAmount = 960;
  Answer(lose);
  ASSERT_TRUE(RunUntilState(Slot5x3State::Idle));
  EXPECT_EQ(wins.count(), 0u);
  EXPECT_EQ(machine->Balance(), 960);
  // Indexes 2 and 3 are the third and fourth state changes. Exact equality is possible because the
  // virtual clock does not move within a frame.
  EXPECT_DOUBLE_EQ(stateTimes[3], stateTimes[2]) << "nothing to show: Idle in the same frame";
  // The answer is checked one frame after Idle, which gives the machine time to drop it. An answer
  // kept longer could be taken for that of the next spin.
  engine::Engine::RunFrames(1);
  EXPECT_FALSE(machine->HasSpinResult()) << "no answer is kept while idle";
}

// The server numbers the win classes from 1 to 5 and uses 0 for an ordinary win, while the notice
// counts from 0. Class 3, for example, must arrive in the bundle as Rate 2 with RateWin 1500.
TEST_F(ControllerTest, BigWinsOfEveryClassShowTheirNotice) {
  Open(100000);
  for (int rate = 1; rate <= 5; ++rate) {
    // Cleared in each round, so that the size of 1 below counts the notices of this spin alone.
    notices.clear();
    machine->Spin();
    AnswerSpec win = LineWin(500 * rate, rate);
    // LineWin counts from 1000 chips, so class 1 would set the balance to 1000 - 40 + 500 = 1460.
    // The fixed value keeps every round at the opening balance.
    win.winAmount = 100000;
    Answer(win);
    ASSERT_TRUE(RunUntilState(Slot5x3State::Idle)) << rate;
    ASSERT_EQ(notices.size(), 1u) << rate;
    EXPECT_EQ(notices[0].type, SlotNotificationType::RateNotification);
    EXPECT_EQ(notices[0].bundle->GetNumber("Rate"), rate - 1);
    EXPECT_EQ(notices[0].bundle->GetNumber("RateWin"), 500 * rate);
    // The cleared marker is -1 and not 0, because 0 is itself a class the server can send.
    EXPECT_EQ(machine->Model().winRate, -1) << "the marker is cleared with the notice";
  }
  notices.clear();
  machine->Spin();
  Answer(LineWin(40, 0));
  ASSERT_TRUE(RunUntilState(Slot5x3State::Idle));
  EXPECT_TRUE(notices.empty()) << "class 0 shows no notice";
}

// Plays a whole run: the spin that grants it is paid, the ten that follow are free, and the
// server's count of 0 ends it. The notices are not cleared on the way, so the final size of 2 also
// shows that the free spins between added none.
TEST_F(ControllerTest, TenFreeSpinsArePlayedAtNoCostAndEndWithTheirNotice) {
  Open(1000);
  std::vector<std::pair<int, bool>> counts;
  std::vector<bool> runStates;
  // The flag tells the two sources of a count apart: false when the machine shows its own figure,
  // at the grant or at a spin's start, and true when the figure comes with an answer to a free
  // spin.
  machine->AmountFreeSpinUpdatedEvent += [&](int n, bool own) { counts.emplace_back(n, own); };
  machine->FreeSpinStateEvent += [&](bool on) { runStates.push_back(on); };
  machine->Spin();
  AnswerSpec grant;
  // Icon 11, the free-spin icon, stands at indexes 0, 3 and 6, the top row of the first three
  // reels.
  grant.combination = {11, 1, 2, 11, 4, 5, 11, 7, 8, 0, 1, 2, 3, 4, 5};
  grant.winAmount = 960;
  grant.freeSpinsCount = 10;
  Answer(grant);
  ASSERT_TRUE(RunUntilState(Slot5x3State::Idle));
  EXPECT_TRUE(machine->IsFreeSpin());
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].type, SlotNotificationType::FreeSpinStart);
  EXPECT_EQ(notices[0].bundle->GetNumber("FreeSpins"), 10);
  EXPECT_EQ(runStates, (std::vector<bool>{true}));

  int won = 0;
  // left is the count the server returns after each spin, so going from 9 down to 0 plays ten
  // spins.
  for (int left = 9; left >= 0; --left) {
    const int balanceBefore = machine->Balance();
    machine->Spin();
    EXPECT_EQ(machine->Balance(), balanceBefore) << "a free spin takes no chips";
    AnswerSpec free;
    // Odd counts win 10 chips: 9, 7, 5, 3 and 1 give five wins, so the run's total is 50.
    free.slotWinAmount = left % 2 ? 10 : 0;
    won += free.slotWinAmount;
    // No price is subtracted here, unlike in LineWin, so the first free spin moves the balance
    // from 960 to 970.
    free.winAmount = balanceBefore + free.slotWinAmount;
    free.freeSpinsCount = left;
    Answer(free);
    ASSERT_TRUE(RunUntilState(Slot5x3State::Idle)) << left;
  }
  EXPECT_FALSE(machine->IsFreeSpin());
  EXPECT_EQ(runStates, (std::vector<bool>{true, false}));
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[1].type, SlotNotificationType::FreeSpinCompleted);
  // The closing notice carries the size of the whole run, 10, and not the remaining count, which
  // is 0 by now.
  EXPECT_EQ(notices[1].bundle->GetNumber("FreeSpins"), 10);
  EXPECT_EQ(notices[1].bundle->GetNumber("FreeSpinsWin"), won);
  // The start shows 10; each spin start shows the count minus one; each answer its own.
  EXPECT_EQ(counts[0], std::make_pair(10, false));
  EXPECT_EQ(counts[1], std::make_pair(9, false));
  EXPECT_EQ(counts[2], std::make_pair(9, true));
  EXPECT_EQ(counts.back(), std::make_pair(0, true));
}

// Follows the bonus step through both sides: the machine stays in Winning while the game is
// played, reports the win to the server when it ends, and goes on only after the game is hidden.
TEST_F(ControllerTest, ABonusStartIsHandedToTheBonusGameAndItsWinReported) {
  Open(1000);
  SignalRecorder<Tavrin::MiniGames::Slots::SlotBonusGameCompletedSignal> completed(*bus);
  // A bet other than 1 shows that the game is started with the real bet. It also sets the price to
  // 80, which leaves the 920 in the answer.
  machine->ChangeBet(true);  // bet 2
  machine->Spin();
  AnswerSpec bonus;
  // The bonus icon 10 stands at indexes 0, 4 and 8: top of reel 1, middle of reel 2 and bottom of
  // reel 3. The icons do not have to share a row.
  bonus.combination = {10, 1, 2, 3, 10, 5, 6, 7, 10, 0, 1, 2, 3, 4, 5};
  bonus.winAmount = 920;
  bonus.bonusGameStages = "{\"bonus_win\":\"50\",\"stage_1\":\"1,2\",\"stage_1_win\":\"2\"}";
  Answer(bonus);
  ASSERT_TRUE(engine::Engine::RunUntil([&] { return !bonusGame->starts.empty(); }, 30));
  EXPECT_EQ(bonusGame->starts, (std::vector<int>{2}));
  ASSERT_TRUE(bonusGame->lastResult);
  // stage_1 and stage_1_win together make one stage, and bonus_win is not counted as one.
  EXPECT_EQ(bonusGame->lastResult->stages.size(), 1u);
  EXPECT_EQ(notices.back().type, SlotNotificationType::BonusGameStart);
  EXPECT_EQ(machine->State(), Slot5x3State::Winning);
  // True here does not mean that anything was stopped. Stop returns false while the spin has no
  // answer yet, and true in this state although it changes nothing.
  EXPECT_TRUE(machine->Stop()) << "a stop during the bonus game does nothing";
  EXPECT_EQ(machine->State(), Slot5x3State::Winning);

  // Removes the bet from the record, so that the one message expected below is the bonus report.
  server->match.sent.clear();
  bonusGame->End(120);
  ASSERT_EQ(server->match.sent.size(), 1u);
  EXPECT_EQ(server->match.sent[0].state, "{\"command\":\"bonus\",\"winAmount\":120}");
  ASSERT_EQ(completed.count(), 1u);
  EXPECT_EQ(completed.fired[0].WinAmount, 120);
  EXPECT_EQ(notices.back().type, SlotNotificationType::BonusGameCompleted);
  EXPECT_EQ(notices.back().bundle->GetNumber("BonusGameWin"), 120);
  EXPECT_EQ(bonusGame->hides, (std::vector<float>{4.0f}));
  // Just short of the 4 s passed to the hide call. Together with the wait of at most 1 s below,
  // this pins the change to Idle to the end of the delay.
  engine::Engine::RunFor(3.9);
  EXPECT_EQ(machine->State(), Slot5x3State::Winning) << "the game hides after 4 s";
  ASSERT_TRUE(RunUntilState(Slot5x3State::Idle, 1));
  // A handler left on the event would run again at the end of a later bonus game and report that
  // win twice.
  EXPECT_EQ(bonusGame->BonusGameCompletedEvent.Count(), 0u) << "the machine unsubscribed";
}

// The counterpart to a won game: with a win of 0 there is no report and no completed display to
// wait for. The hide delay is 0 instead of 4 s, so Idle must come within half a second.
TEST_F(ControllerTest, ABonusGameLostHidesAtOnceAndReportsNothing) {
  Open(1000);
  machine->Spin();
  AnswerSpec bonus;
  bonus.combination = {10, 1, 2, 3, 10, 5, 6, 7, 10, 0, 1, 2, 3, 4, 5};
  bonus.winAmount = 960;
  bonus.bonusGameStages = "{\"bonus_win\":\"0\"}";
  Answer(bonus);
  ASSERT_TRUE(engine::Engine::RunUntil([&] { return !bonusGame->starts.empty(); }, 30));
  server->match.sent.clear();
  bonusGame->End(0);
  EXPECT_TRUE(server->match.sent.empty());
  EXPECT_EQ(bonusGame->hides, (std::vector<float>{0.0f}));
  ASSERT_TRUE(RunUntilState(Slot5x3State::Idle, 0.5));
}

// The answer still describes a bonus game, but the machine was opened without one. The step must
// then finish by itself, or the spin would stay in Winning for good.
TEST_F(ControllerTest, WithoutABonusGameTheBonusStepEndsAtOnce) {
  Open(1000, false);
  machine->Spin();
  AnswerSpec bonus;
  bonus.combination = {10, 1, 2, 3, 10, 5, 6, 7, 10, 0, 1, 2, 3, 4, 5};
  bonus.winAmount = 960;
  bonus.bonusGameStages = "{\"bonus_win\":\"50\"}";
  Answer(bonus);
  ASSERT_TRUE(RunUntilState(Slot5x3State::Idle));
  // The bet is the first message the spin sent, so whatever is left in the list came from the
  // bonus step.
  server->match.sent.erase(server->match.sent.begin());  // the bet
  EXPECT_TRUE(server->match.sent.empty()) << "nothing is reported";
}

TEST_F(ControllerTest, IntrigueOnTheFourthAndFifthReel) {
  Open(1000);
  machine->Spin();
  AnswerSpec spec;
  // One bonus icon on reel 1 and one on reel 3 (reels counted from 1).
  spec.combination = {10, 1, 2, 3, 4, 5, 6, 7, 10, 0, 1, 2, 3, 4, 5};
  spec.winAmount = 960;
  Answer(spec);
  // Reel 3 alone would not do: the reels start one after another, so it is still idle in the first
  // moments of the spin. Asking for reel 1 as well picks the moment when both have stopped.
  ASSERT_TRUE(engine::Engine::RunUntil([&] { return machine->GetReels()[2]->GetReelState() == ReelState::Idle &&
                                                    machine->GetReels()[0]->GetReelState() == ReelState::Idle; },
                                       30));
  // Gives the machine one frame to react to the stop of reel 3 before the intrigue marks are read.
  engine::Engine::RunFrames(1);
  const auto& reels = machine->GetReels();
  // The second bonus icon lands on reel 3 itself, so the tension starts with the reel after it.
  EXPECT_FALSE(reels[2]->IsIntrigueReel());
  EXPECT_TRUE(reels[3]->IsIntrigueReel());
  EXPECT_TRUE(reels[4]->IsIntrigueReel());
  // Reel 4 is stopped 2 s after its turn: it keeps spinning meanwhile.
  const double turn = Now();
  ASSERT_TRUE(engine::Engine::RunUntil([&] { return reels[3]->GetReelState() == ReelState::Stopping; }, 10));
  EXPECT_NEAR(Now() - turn, 2.0, 3 * Frame);
  ASSERT_TRUE(RunUntilState(Slot5x3State::Idle));
}

// The two icons stand where the bonus icons stood in the test above, on reels 1 and 3, but one is
// a 10 and the other an 11. Different icons are not added together.
TEST_F(ControllerTest, OneBonusAndOneFreeSpinIconStartNoIntrigue) {
  Open(1000);
  machine->Spin();
  AnswerSpec spec;
  spec.combination = {10, 1, 2, 3, 4, 5, 6, 7, 11, 0, 1, 2, 3, 4, 5};
  spec.winAmount = 960;
  Answer(spec);
  ASSERT_TRUE(RunUntilState(Slot5x3State::Idle));
  for (ReelController* reel : machine->GetReels()) EXPECT_FALSE(reel->IsIntrigueReel());
}

TEST_F(ControllerTest, ThePlayersStopStopsAllReelsAtOnce) {
  Open(1000);
  machine->Spin();
  EXPECT_FALSE(machine->Stop()) << "no answer yet";
  Answer(LineWin());
  ASSERT_TRUE(RunUntilState(Slot5x3State::Spinning));
  // Turned on just before the stop, so that the check below proves that Stop itself clears it.
  machine->SetAutoSpin(true);
  EXPECT_TRUE(machine->Stop());
  EXPECT_FALSE(machine->IsAutoSpin());
  EXPECT_EQ(machine->State(), Slot5x3State::Stopping);
  EXPECT_TRUE(machine->Stop()) << "a second stop does nothing";
  // Stopping one after another would take about 3.5 s. Together it is about 0.45 + 0.36 + 0.35 =
  // 1.16 s, which is why the limit is 1.3.
  const double t = Now();
  ASSERT_TRUE(RunUntilState(Slot5x3State::Winning, 3)) << static_cast<int>(machine->State());
  // Together: the last reel to start first reaches its speed (about 0.45 s
  // more), then four wraps and the bounce.
  EXPECT_LT(Now() - t, 1.3) << "all reels stop together";
  ASSERT_TRUE(RunUntilState(Slot5x3State::Idle, 3));
  // Unlike an ordinary spin, a stopped one passes through Stopping between Spinning and Winning.
  EXPECT_EQ(states, (States{Slot5x3State::Starting, Slot5x3State::Spinning, Slot5x3State::Stopping,
                            Slot5x3State::Winning, Slot5x3State::Idle}));
}

TEST_F(ControllerTest, NoAnswerWithinFourSecondsIsAMatchError) {
  Open(1000);
  SignalRecorder<SlotErrorSignal> errorSignals(*bus);
  const double t0 = Now();
  machine->Spin();
  ASSERT_TRUE(engine::Engine::RunUntil([&] { return !errors.empty(); }, 10));
  // The four seconds run from the tap, since the bet is sent within Spin.
  EXPECT_NEAR(Now() - t0, 4.0, 2 * Frame);
  EXPECT_EQ(errors, (std::vector<int>{0}));
  EXPECT_EQ(errorSignals.count(), 1u);
  // Five more seconds are longer than the wait itself, so a timer that started again would show up
  // as a second error.
  engine::Engine::RunFor(5);
  EXPECT_EQ(errors.size(), 1u) << "reported once";
  EXPECT_EQ(machine->State(), Slot5x3State::Spinning) << "the spin still waits";
  Answer(LineWin());
  ASSERT_TRUE(RunUntilState(Slot5x3State::Idle)) << "a late answer still completes the spin";
}

TEST_F(ControllerTest, LowBalanceRefusesTheSpinAndTheServersLowBalanceIsReported) {
  // One chip less than the lowest bet of 1 x 40.
  Open(39);
  machine->Spin();
  EXPECT_EQ(errors, (std::vector<int>{1}));
  EXPECT_TRUE(Bets().empty());
  EXPECT_EQ(machine->State(), Slot5x3State::Idle);
  // Message 2 is the server's own low-balance answer. It adds a second error 1 although no bet is
  // under way, so the report does not depend on a running spin.
  server->match.Deliver(MatchId, 2, "{\"balance\":39}");
  engine::Engine::RunFrames(1);
  EXPECT_EQ(errors, (std::vector<int>{1, 1}));
}

// Only the first spin is started by hand. Each answer must lead to the next bet without another
// call.
TEST_F(ControllerTest, AutoSpinGoesOnUntilStopped) {
  Open(1000);
  int next = 0;
  machine->NextAutoSpinEvent += [&] { ++next; };
  machine->SetAutoSpin(true);
  machine->Spin();
  for (int spin = 0; spin < 3; ++spin) {
    AnswerSpec lose;
    lose.winAmount = 1000 - 40 * (spin + 1);
    Answer(lose);
    // One bet comes from the manual spin and one follows each answer, so after the first answer
    // (spin = 0) there are 2.
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return Bets().size() == static_cast<size_t>(spin + 2); }, 30)) << spin;
  }
  EXPECT_EQ(next, 3);
  Answer(LineWin());
  ASSERT_TRUE(RunUntilState(Slot5x3State::Spinning));
  machine->Stop();
  ASSERT_TRUE(RunUntilState(Slot5x3State::Idle));
  engine::Engine::RunFor(10);
  // The manual bet and the three automatic ones. The fourth spin was stopped, so no fifth bet may
  // follow in the 10 s.
  EXPECT_EQ(Bets().size(), 4u) << "the stop ended auto-spin";
}

TEST_F(ControllerTest, BetStepsAndTheHighestBet) {
  Open(100);
  SignalRecorder<SlotBetChangedSignal> changed(*bus);
  machine->ChangeBet(true);
  EXPECT_EQ(machine->CurrentBet(), 2);
  machine->ChangeBet(true);  // 3 x 40 = 120 > 100
  EXPECT_EQ(machine->CurrentBet(), 2);
  // The first step goes from 2 to 1 and the second stays at 1, the lowest bet.
  machine->ChangeBet(false);
  machine->ChangeBet(false);
  EXPECT_EQ(machine->CurrentBet(), 1);
  EXPECT_EQ(changed.count(), 4u) << "fired also when the bet stays";
  // The highest bet is the whole number of 40-chip units in the balance: 100 / 40 gives 2, so the
  // total is 80.
  machine->SetMaxBet();
  EXPECT_EQ(machine->CurrentBet(), 2);
  EXPECT_EQ(changed.fired.back().Lines, 40);
  EXPECT_EQ(machine->GetTotalBet(), 80);
}

TEST_F(ControllerTest, AnAnswerBelowTheBetLowersItInTheNextFrame) {
  Open(10000);
  for (int i = 0; i < 4; ++i) machine->ChangeBet(true);  // bet 5
  SignalRecorder<SlotBetChangedSignal> changed(*bus);
  machine->Spin();
  AnswerSpec spec;
  // The bet of 5 costs 200, more than the 150 left. 150 / 40 is 3.75, so the highest bet that
  // still fits is 3.
  spec.winAmount = 150;
  Answer(spec);
  // Nothing has changed yet, because a delivered answer is handled in the next frame and not
  // inside the call.
  EXPECT_EQ(changed.count(), 0u);
  engine::Engine::RunFrames(1);
  EXPECT_EQ(machine->CurrentBet(), 3);
  ASSERT_EQ(changed.count(), 1u);
  EXPECT_EQ(changed.fired[0].CurrentBet, 3);
}

TEST_F(ControllerTest, ANegativeBalanceFreezesTheMachineAndTellsThePlayer) {
  Open(1000);
  SignalRecorder<SlotErrorSignal> errorSignals(*bus);
  machine->Spin();
  ASSERT_TRUE(RunUntilState(Slot5x3State::Spinning));
  AnswerSpec failed;
  failed.winAmount = -1;
  Answer(failed);
  engine::Engine::RunFrames(1);
  EXPECT_EQ(machine->State(), Slot5x3State::Error);
  EXPECT_EQ(errors, (std::vector<int>{0}));
  EXPECT_EQ(errorSignals.count(), 1u);
  // Error is a final state: neither the passing of time nor, below, another tap leads out of it.
  engine::Engine::RunFor(10);
  EXPECT_EQ(machine->State(), Slot5x3State::Error);
  machine->Spin();
  EXPECT_EQ(Bets().size(), 1u) << "no spin from Error";
}

TEST_F(ControllerTest, ASecondSpinWhileTheBalanceIsReadSendsOneBet) {
  Open(-1);  // no greeting: the balance is read from the server first
  server->Store("RemoteWallet", "D", "{\"amount\":500}");
  machine->Spin();
  machine->Spin();
  EXPECT_TRUE(Bets().empty());
  // The frames let the read finish and the waiting spin go on. Two taps must still end in one bet,
  // or the player would pay twice.
  engine::Engine::RunFrames(3);
  EXPECT_EQ(Bets().size(), 1u);
  EXPECT_EQ(machine->State(), Slot5x3State::Starting);
}

TEST_F(ControllerTest, AFailedBalanceReadIsAConnectionErrorNotALowBalance) {
  Open(-1);  // no greeting: the balance is read from the server first
  server->failReads = true;
  machine->Spin();
  engine::Engine::RunFrames(3);
  // Error 0 is the connection error and 1 the low balance. An unread balance must not be treated
  // as an empty one.
  EXPECT_EQ(errors, (std::vector<int>{0}));
  EXPECT_TRUE(Bets().empty());
  EXPECT_EQ(machine->State(), Slot5x3State::Idle);
  // The next tap reads again.
  server->failReads = false;
  server->Store("RemoteWallet", "D", "{\"amount\":500}");
  machine->Spin();
  engine::Engine::RunFrames(3);
  EXPECT_EQ(Bets().size(), 1u);
}

TEST_F(ControllerTest, WithoutSlotsConfigTheSpinIsRefusedWithALogLine) {
  configs->SetLocalConfig("SlotsConfig", "");
  Open(1000);
  machine->Spin();
  EXPECT_TRUE(Bets().empty());
  EXPECT_TRUE(log.ContainsFragment("No SlotsConfig"));
  // The total is still worked out without the config: a bet of 1 on 40 lines.
  EXPECT_EQ(machine->GetTotalBet(), 40);
}

TEST_F(ControllerTest, ASocketChangeRejoinsAndTheMachineHearsIt) {
  Open(1000);
  int disconnected = 0, reconnected = 0;
  machine->OnDisconnected += [&] { ++disconnected; };
  machine->OnReconnected += [&] { ++reconnected; };
  server->connectSucceeds = false;
  server->OnSocketDisconnectedEvent.Invoke();
  engine::Engine::RunFrames(1);
  EXPECT_EQ(disconnected, 1);
  // Clears the requests of the first join, so that the count below is that of the rejoin alone.
  server->sent.clear();
  server->match.OnSocketUpdated.Invoke();
  EXPECT_EQ(server->JoinRequests(), 1u);
  server->Reply("joinSlots", "{\"value\":\"slot-2.nakama\"}");
  // The greeting of the new match completes the reconnection, and its balance replaces the old
  // 1000.
  server->match.Deliver("slot-2.nakama", 0, "{\"balance\":777}");
  engine::Engine::RunFrames(1);
  EXPECT_EQ(reconnected, 1);
  EXPECT_EQ(machine->Balance(), 777);
}

TEST_F(ControllerTest, StandUpLeavesTheMatch) {
  Open(1000);
  bus->Fire(Tavrin::MiniGames::Slots::SendStandUpSignal{});
  EXPECT_EQ(server->match.leaves, (std::vector<std::string>{MatchId}));
  EXPECT_EQ(server->match.Hooks(), 0u);
}

TEST_F(ControllerTest, AStopDuringTheCyclingLinesEndsThem) {
  Open(1000);
  machine->Spin();
  Answer(LineWin());
  ASSERT_TRUE(RunUntilState(Slot5x3State::Idle));
  // The cycling display runs on its own lane until the next spin.
  SignalRecorder<Tavrin::MiniGames::Slots::SlotInterruptShowLinesSignal> interrupted(*bus);
  engine::Engine::RunFor(1);
  machine->Spin();
  EXPECT_EQ(interrupted.count(), 1u);
}

}  // namespace

namespace {

TEST_F(ControllerTest, WithoutAGameServerTheMachineReportsAMatchError) {
  GameCore::ManagersHolder::Clear();
  GameCore::ManagersHolder::AddManager(bus);
  GameCore::ManagersHolder::AddManager(configs);
  GameCore::ManagersHolder::AddManager(wallet);
  // Created before Open, since the error is already reported while the machine opens.
  SignalRecorder<SlotErrorSignal> errorSignals(*bus);
  Open(-1);
  EXPECT_EQ(errors, (std::vector<int>{0}));
  EXPECT_EQ(errorSignals.count(), 1u) << "the HUD shows the connection warning";
  EXPECT_TRUE(log.ContainsFragment("No game server"));
}

// ---- the balance, the low-balance answer and a run the server keeps ----

TEST_F(ControllerTest, APaidSpinIsTakenOnlyWhenTheBalanceCoversItsWholeBet) {
  struct Case {
    int balance;
    bool spins;
  };
  // A bet of 25 on 40 lines is 1000 chips.
  for (const Case c : {Case{1000, true}, Case{999, false}, Case{40, false}}) {
    Open(1000);
    // 24 steps from 1 reach 25. The balance must be 1000 at this point, because a step the balance
    // cannot cover is refused.
    for (int i = 0; i < 24; ++i) machine->ChangeBet(true);
    ASSERT_EQ(machine->CurrentBet(), 25);
    // Message 4 sets a new balance outside a spin and leaves the bet at 25. The case of 40 chips
    // would cover a bet of 1, so it catches a check against anything but the whole price.
    server->match.Deliver(MatchId, 4, "{\"balance\":" + std::to_string(c.balance) + "}");
    engine::Engine::RunFrames(1);
    errors.clear();
    SignalRecorder<SlotSpinStartedSignal> started(*bus);
    machine->Spin();
    EXPECT_EQ(!Bets().empty(), c.spins) << c.balance;
    EXPECT_EQ(started.count(), c.spins ? 1u : 0u) << c.balance;
    if (c.spins) {
      EXPECT_EQ(started.fired[0].Balance, 0) << "never below zero";
    } else {
      EXPECT_EQ(errors, (std::vector<int>{1})) << "the low-balance path: " << c.balance;
      EXPECT_EQ(machine->Balance(), c.balance);
    }
    engine::Object::DestroyImmediate(machine->gameObject());
    // Empties the record, so that the bet of one case is not counted in the next.
    server->match.sent.clear();
  }
}

TEST_F(ControllerTest, TheServersLowBalanceEndsTheSpinItAnswers) {
  struct Case {
    const char* payload;
    int balance;  // after the answer
  };
  // The first payload brings the server's balance, which is taken as it is. The second has none,
  // so the 40 chips already taken must be given back: 960 + 40 = 1000.
  for (const Case c : {Case{"{\"balance\":700}", 700}, Case{"{}", 1000}}) {
    Open(1000);
    std::vector<std::vector<int>> before;
    // The refused spin has no combination of its own, so the field shown before it is kept for
    // comparison.
    for (ReelController* reel : machine->GetReels()) before.push_back(reel->ShownResult());
    SignalRecorder<Tavrin::MiniGames::Slots::SlotSpinCompletedSignal> completed(*bus);
    int answered = 0;
    machine->SpinResultReceived += [&] { ++answered; };
    errors.clear();
    machine->Spin();
    EXPECT_EQ(machine->Balance(), 960);
    server->match.Deliver(MatchId, 2, c.payload);
    ASSERT_TRUE(RunUntilState(Slot5x3State::Idle)) << c.payload;
    EXPECT_EQ(machine->Balance(), c.balance) << "nothing was taken: " << c.payload;
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(completed.count(), 1u);
    std::vector<std::vector<int>> after;
    for (ReelController* reel : machine->GetReels()) after.push_back(reel->ShownResult());
    EXPECT_EQ(after, before) << "the reels stop on the field they showed";
    // Longer than the 4 s a bet waits for its answer, so a wait still running would add error 0 to
    // the list.
    engine::Engine::RunFor(5);
    EXPECT_EQ(errors, (std::vector<int>{1})) << "the bet's wait ended: no time-out follows";
    // Joined again, the next spin goes to the new match.
    server->Reply("joinSlots", "{\"value\":\"slot-2.nakama\"}");
    server->match.Deliver("slot-2.nakama", 0, "{\"balance\":1000}");
    engine::Engine::RunFrames(1);
    server->match.sent.clear();
    machine->Spin();
    ASSERT_EQ(server->match.sent.size(), 1u);
    EXPECT_EQ(server->match.sent[0].matchId, "slot-2.nakama");
    engine::Object::DestroyImmediate(machine->gameObject());
    if (bonusGame) engine::Object::DestroyImmediate(bonusGame->gameObject());
    engine::Engine::RunFrames(1);
  }
}

TEST_F(ControllerTest, ARunTheServerKeepsIsPlayedOnAtItsBetWithoutTakingChips) {
  // Opened without a greeting, so that the handlers below are in place before the greeting that
  // carries the run arrives.
  Open(-1);
  SignalRecorder<SlotBetChangedSignal> betChanged(*bus);
  std::vector<std::pair<int, bool>> counts;
  std::vector<bool> runStates;
  machine->AmountFreeSpinUpdatedEvent += [&](int n, bool own) { counts.emplace_back(n, own); };
  machine->FreeSpinStateEvent += [&](bool on) { runStates.push_back(on); };
  server->match.Deliver(MatchId, 0, "{\"balance\":500,\"freeSpinsCount\":7,\"freeSpinBet\":3}");
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(machine->IsFreeSpin());
  // The run is resumed and not newly granted, so the machine is in free spins without the mark of
  // a fresh grant.
  EXPECT_FALSE(machine->IsActivateFreeSpin());
  EXPECT_EQ(machine->CurrentBet(), 3) << "the run's bet is shown";
  ASSERT_FALSE(betChanged.fired.empty());
  EXPECT_EQ(betChanged.fired.back().CurrentBet, 3);
  EXPECT_EQ(runStates, (std::vector<bool>{true}));
  EXPECT_EQ(counts, (std::vector<std::pair<int, bool>>{{7, false}}));
  machine->ChangeBet(true);
  machine->SetMaxBet();
  machine->ChangeBet(false);
  EXPECT_EQ(machine->CurrentBet(), 3) << "the bet does not change during a run";

  SignalRecorder<SlotSpinStartedSignal> started(*bus);
  machine->Spin();
  ASSERT_EQ(started.count(), 1u);
  EXPECT_EQ(started.fired[0].Balance, 500) << "a free spin takes nothing";
  ASSERT_EQ(Bets().size(), 1u);
  EXPECT_EQ(Bets()[0]["bet"].AsInt64(), 3);
  AnswerSpec free;
  free.winAmount = 500;
  free.freeSpinsCount = 6;
  Answer(free);
  ASSERT_TRUE(RunUntilState(Slot5x3State::Idle));
  EXPECT_TRUE(machine->IsFreeSpin());
  for (const auto& notice : notices) EXPECT_NE(notice.type, SlotNotificationType::FreeSpinStart) << "no new grant";

  // A bonus game won in the run is played at the run's bet, the one the server pays.
  machine->Spin();
  AnswerSpec bonus;
  bonus.combination = {10, 1, 2, 3, 10, 5, 6, 7, 10, 0, 1, 2, 3, 4, 5};
  // A bet of 3 costs 120, so outside a run a balance of 100 would lower it to 2.
  bonus.winAmount = 100;
  bonus.freeSpinsCount = 5;
  bonus.bonusGameStages = "{\"bonus_win\":\"50\"}";
  Answer(bonus);
  ASSERT_TRUE(engine::Engine::RunUntil([&] { return !bonusGame->starts.empty(); }, 30));
  EXPECT_EQ(bonusGame->starts, (std::vector<int>{3}));
  EXPECT_EQ(machine->CurrentBet(), 3) << "not lowered while the run goes on";
}

TEST_F(ControllerTest, ABonusGameIsPlayedAtTheBetOfTheSpinThatWonIt) {
  Open(10000);
  for (int i = 0; i < 4; ++i) machine->ChangeBet(true);  // bet 5
  machine->Spin();
  AnswerSpec bonus;
  bonus.combination = {10, 1, 2, 3, 10, 5, 6, 7, 10, 0, 1, 2, 3, 4, 5};
  bonus.winAmount = 150;  // lowers the bet of the next spin to 3
  bonus.bonusGameStages = "{\"bonus_win\":\"50\"}";
  Answer(bonus);
  ASSERT_TRUE(engine::Engine::RunUntil([&] { return !bonusGame->starts.empty(); }, 30));
  EXPECT_EQ(machine->CurrentBet(), 3);
  // The answer lowers the shown bet before the game starts, so the game must use the bet the spin
  // was made with and not the current one.
  EXPECT_EQ(bonusGame->starts, (std::vector<int>{5})) << "the server pays the game at the bet of 5";
}

TEST_F(ControllerTest, NoSpinStartsWhileAChipsPurchaseAwaitsItsAnswer) {
  Open(1000);
  // Until the server answers the purchase, the balance is about to change, so a tap on spin is
  // dropped without a bet or a change of state.
  machine->AddBalance(1000);
  EXPECT_TRUE(machine->IsPurchaseAwaited());
  machine->Spin();
  EXPECT_TRUE(Bets().empty());
  EXPECT_EQ(machine->State(), Slot5x3State::Idle);
  server->match.Deliver(MatchId, 4, "{\"balance\":2000}");
  engine::Engine::RunFrames(1);
  EXPECT_FALSE(machine->IsPurchaseAwaited());
  EXPECT_EQ(machine->Balance(), 2000);
  machine->Spin();
  EXPECT_EQ(Bets().size(), 1u);
}

TEST_F(ControllerTest, OnlyAThemeWithABonusGameShowsItsIconOnTurningReels) {
  using Tavrin::MiniGames::Slots::Data::SlotsType;
  for (SlotsType theme : {SlotsType::Egypt, SlotsType::Alice}) {
    Open(1000, theme == SlotsType::Alice, theme);
    int bonusIcons = 0;
    // Adds up the bonus icons in all cells of all reels at this moment. The same icon is counted
    // again in each frame it stays, so the sum only tells none from some.
    auto count = [&] {
      for (ReelController* reel : machine->GetReels())
        for (const auto* cell : reel->GetCells()) bonusIcons += IdOf(cell->MainIcon()) == 10;
    };
    count();
    machine->Spin();  // unanswered: the reels turn on
    // The icons on turning reels change, so one look could miss the bonus icon. Many frames give
    // it time to appear in one theme and make its absence in the other mean something.
    for (int frame = 0; frame < 600; ++frame) {
      engine::Engine::RunFrames(1);
      count();
    }
    EXPECT_EQ(bonusIcons > 0, theme == SlotsType::Alice) << Tavrin::MiniGames::Slots::Data::ToString(theme);
    engine::Object::DestroyImmediate(machine->gameObject());
    if (bonusGame) engine::Object::DestroyImmediate(bonusGame->gameObject());
    bonusGame = nullptr;
    engine::Engine::RunFrames(1);
  }
}

}  // namespace
