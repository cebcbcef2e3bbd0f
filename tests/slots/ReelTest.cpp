// One reel on the virtual clock: start and speed-up, the stop on a given
// column with its four wraps and bounce, intrigue, blur.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/loop/Time.h"
#include "slots/model/SlotSignals.h"
#include "slots/reels/ReelController.h"
#include "tests/slots/support/SlotTest.h"

namespace {

using slots_test::SignalRecorder;
using Tavrin::MiniGames::Slots::ReelCellView;
using Tavrin::MiniGames::Slots::ReelController;
using Tavrin::MiniGames::Slots::Data::ReelState;

// Drives one reel frame by frame and checks the path of its state: Idle, Accelerate, Motion,
// Stopping and back to Idle. The fixture ticks the reel from an Update system, so it turns only
// while a test runs the engine. A test starts the reel, gives it a result, asks it to stop, then
// reads the timing, the height of the reel root and the icons left in the cells.
class ReelTest : public slots_test::SlotTest {
 protected:
  void SetUp() override {
    SlotTest::SetUp();
    reel = ReelController::Create(nullptr, "Reel", engine::Vector3(0, 0, 0), 5);
    reel->Initialize(Sprites("icon"), Sprites("blur"));
    // The id is kept because the lambda captures the fixture and has to be removed before the
    // fixture goes.
    tick = engine::Engine::AddSystem(engine::FramePhase::Update, [this] {
      if (reel) reel->Tick();
    });
  }
  void TearDown() override {
    // Goes before the base TearDown, so that no later frame can tick the reel through a dying
    // fixture.
    engine::Engine::RemoveSystem(tick);
    SlotTest::TearDown();
  }
  // Returns false if the state was not seen within the given virtual seconds, which is why callers
  // assert on it.
  bool RunUntil(ReelState state, double seconds = 10) {
    return engine::Engine::RunUntil([&] { return reel->GetReelState() == state; }, seconds);
  }

  ReelController* reel = nullptr;
  int tick = 0;
};

TEST_F(ReelTest, StopsOnItsColumnAfterFourWrapsAndTheBounce) {
  SignalRecorder<Tavrin::MiniGames::Slots::ReelStoppedSignal> stopped(*bus);
  reel->StartMotion(0);
  EXPECT_EQ(reel->GetReelState(), ReelState::Accelerate);
  ASSERT_TRUE(RunUntil(ReelState::Motion));
  // 24.5 is 98 percent of the 25 units per second used below, so Motion may begin slightly under
  // full speed.
  EXPECT_GE(reel->CurrentSpeed(), 24.5f);
  reel->SetResult({3, 5, 7});  // bottom row first
  reel->StopMotion();
  ASSERT_TRUE(RunUntil(ReelState::Stopping));
  const double stopping = engine::Time::timeAsDouble();
  ASSERT_TRUE(engine::Engine::RunUntil([&] { return stopped.count() == 1; }, 5));
  // Four wraps of 2.25 units at 25 units per second: 0.36 s, within a frame.
  const double wraps = engine::Time::timeAsDouble() - stopping;
  EXPECT_NEAR(wraps, 4 * 2.25 / 25.0, 2.0 / 60);
  const double bounceStart = engine::Time::timeAsDouble();
  // The dip lies between two rests at 0, so the minimum has to be gathered on every check, not
  // read at the end.
  float lowest = 0;
  engine::Engine::RunUntil([&] {
    lowest = std::min(lowest, reel->m_reelRoot->localPosition().y);
    return reel->GetReelState() == ReelState::Idle;
  }, 2);
  EXPECT_NEAR(engine::Time::timeAsDouble() - bounceStart, 0.35, 2.0 / 60);
  // Half of the 2.25 units of one wrap.
  EXPECT_NEAR(lowest, -1.125f, 0.05f);
  EXPECT_FLOAT_EQ(reel->m_reelRoot->localPosition().y, 0);
  const auto& cells = reel->GetCells();
  // Cells count down from the top, the result counts up from the bottom: 3, 5, 7 land in cells 3,
  // 2 and 1.
  EXPECT_EQ(IdOf(cells[1]->MainIcon()), 7);
  EXPECT_EQ(IdOf(cells[2]->MainIcon()), 5);
  EXPECT_EQ(IdOf(cells[3]->MainIcon()), 3);
}

TEST_F(ReelTest, AnIntrigueReelBouncesAFullCell) {
  SignalRecorder<Tavrin::MiniGames::Slots::SlotSpinEffectStartedSignal> effect(*bus);
  reel->StartMotion(0);
  ASSERT_TRUE(RunUntil(ReelState::Motion));
  reel->StartIntrigue();
  EXPECT_EQ(effect.count(), 1u);
  EXPECT_TRUE(reel->IsIntrigueReel());
  // Intrigue sends a moving reel back to Accelerate, so the test has to wait for Motion a second
  // time before it reads the higher speed: 39.2 against 24.5, or 1.6 times as fast.
  EXPECT_EQ(reel->GetReelState(), ReelState::Accelerate);
  ASSERT_TRUE(RunUntil(ReelState::Motion));
  EXPECT_GE(reel->CurrentSpeed(), 39.2f);
  reel->SetResult({1, 2, 3});
  // Subscribed before the stop is asked for, so the signal cannot be missed.
  SignalRecorder<Tavrin::MiniGames::Slots::ReelStoppedSignal> stopped(*bus);
  reel->StopMotion();
  ASSERT_TRUE(engine::Engine::RunUntil([&] { return stopped.count() == 1; }, 5));
  float lowest = 0;
  engine::Engine::RunUntil([&] {
    lowest = std::min(lowest, reel->m_reelRoot->localPosition().y);
    return reel->GetReelState() == ReelState::Idle;
  }, 5);
  EXPECT_NEAR(lowest, -2.25f, 0.1f);
}

TEST_F(ReelTest, AStopDuringTheSpeedUpWaitsForTheSpeed) {
  reel->StartMotion(0);
  engine::Engine::RunFrames(2);
  reel->SetResult({1, 2, 3});
  reel->StopMotion();
  reel->StopMotion();  // only the intrigue effect is switched off again
  bool sawMotion = false;
  // Motion is only passed through on the way to Idle, so it is noted inside the condition, where
  // each check sees the current state.
  ASSERT_TRUE(engine::Engine::RunUntil([&] {
    sawMotion |= reel->GetReelState() == ReelState::Motion;
    return reel->GetReelState() == ReelState::Idle;
  }, 5));
  EXPECT_TRUE(sawMotion) << "the reel passes through Motion";
}

TEST_F(ReelTest, WhatIsIgnoredOutsideItsStates) {
  SignalRecorder<Tavrin::MiniGames::Slots::SlotSpinEffectStartedSignal> effect(*bus);
  reel->StartIntrigue();  // idle: nothing
  EXPECT_EQ(effect.count(), 0u);
  reel->StartMotion(0.3f);
  EXPECT_EQ(reel->GetReelState(), ReelState::Idle) << "a delayed start";
  // 0.05 s more than the delay of 0.3 s.
  engine::Engine::RunFor(0.35);
  EXPECT_EQ(reel->GetReelState(), ReelState::Accelerate);
  reel->StartMotion(0);  // not idle: nothing
  EXPECT_EQ(reel->GetReelState(), ReelState::Accelerate);
  // Without a result the count is 0; with 4, 1, 4 the id 4 counts twice.
  EXPECT_EQ(reel->CalcAmountResultId(4), 0);
  reel->SetResult({4, 1, 4});
  EXPECT_EQ(reel->CalcAmountResultId(4), 2);
}

TEST_F(ReelTest, BlurThresholds) {
  ReelCellView* cell = reel->GetCells()[1];
  struct Case {
    float value;
    bool main, blur;
  };
  // Near 0 only the main sprite is drawn, at 1 only the blurred one, and in between both. The
  // alpha of the blurred sprite follows the value even while that sprite is disabled.
  for (const Case& c : {Case{0.005f, true, false}, Case{1.0f, false, true}, Case{0.5f, true, true}}) {
    cell->SetVisibleBlur(c.value);
    EXPECT_EQ(cell->MainSpriteRenderer()->enabled(), c.main) << c.value;
    EXPECT_EQ(cell->BlurSpriteRenderer()->enabled(), c.blur) << c.value;
    EXPECT_FLOAT_EQ(cell->BlurSpriteRenderer()->color().a, c.value);
  }
}

}  // namespace
