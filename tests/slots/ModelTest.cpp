// The slot model's bet steps, the notice bundle, the pooled line renderer,
// and the waiting tasks' subscriptions when they are interrupted.
#include <gtest/gtest.h>

#include "slots/model/SlotNotificationBundle.h"
#include "slots/model/SlotsModel.h"
#include "slots/tasks/spin/WaitBonusGameHideTask.h"
#include "slots/tasks/spin/WaitBonusGameTask.h"
#include "slots/tasks/spin/WaitSlotNotification.h"
#include "tests/slots/support/PoolScene.h"
#include "tests/slots/support/SlotTest.h"

namespace {

using Tavrin::MiniGames::Slots::SlotBonusGameCompletedSignal;
using Tavrin::MiniGames::Slots::SlotBonusGameHidedSignal;
using Tavrin::MiniGames::Slots::SlotNotificationCompletedSignal;

class ModelTest : public slots_test::SlotTest {};

// The current bet is the step's value, not its index. From 1, DecBet stays at 1, and three calls
// of IncBet give 2, 5 and 5 again.
TEST_F(ModelTest, BetStepsStopAtBothEnds) {
  Tavrin::Models::SlotsModel model;
  // A fresh model has a win rate of -1, which keeps it apart from rate 0.
  EXPECT_EQ(model.winRate, -1);
  model.stepsBet = {1, 2, 5};
  model.SetStartBet();
  model.DecBet();
  EXPECT_EQ(model.currentBet, 1);
  model.IncBet();
  model.IncBet();
  model.IncBet();
  EXPECT_EQ(model.currentBet, 5);
  // Back to the first step, so that SetBetToMax has to make the whole way to 5 by itself.
  model.SetStartBet();
  model.SetBetToMax();
  EXPECT_EQ(model.currentBet, 5);
}

TEST_F(ModelTest, APushedLineRendererRestsInactiveUnderThePool) {
  GameCore::Pool::ScenePoolManager* pool = slots_test::MakeSlotPool();
  // The pool is still empty of lines, so this also checks that a created one comes with its
  // renderer.
  auto* line = pool->PopOrCreate<Gameplay::Slots::SlotLineRenderer>(Gameplay::Slots::SlotLineRenderer::GroupName);
  ASSERT_NE(line, nullptr);
  ASSERT_NE(line->Renderer(), nullptr);
  engine::GameObject* elsewhere = engine::GameObject::Create("Elsewhere");
  // Moved under another parent first, so the last check can pass only if Push brings the line back
  // under the pool.
  line->transform()->SetParent(elsewhere->transform());
  pool->Push(line->Group(), line);
  EXPECT_FALSE(line->gameObject()->activeSelf());
  EXPECT_EQ(line->transform()->parent(), pool->transform());
}

TEST_F(ModelTest, InterruptedWaitingTasksHearNothingMore) {
  auto notice = std::make_shared<Tavrin::MiniGames::Slots::Tasks::WaitSlotNotification>(
      Tavrin::MiniGames::Slots::SlotCreateNotificationSignal{});
  auto bonus = std::make_shared<Tavrin::MiniGames::Slots::Tasks::WaitBonusGameTask>(nullptr, nullptr);
  auto hide = std::make_shared<Tavrin::MiniGames::Slots::Tasks::WaitBonusGameHideTask>(4.0f);
  int completions = 0;
  // The list holds plain pointers and no ownership, so the resets below really destroy the tasks.
  for (auto* task : std::initializer_list<Tavrin::Common::Controllers::Data::ATask*>{notice.get(), bonus.get(), hide.get()}) {
    task->TaskCompletedEvent() += [&] { ++completions; };
    task->Activate();
    task->Interrupt();
  }
  // The tasks are gone: a later signal must not reach them.
  notice.reset();
  bonus.reset();
  hide.reset();
  // A subscription left behind by Interrupt would now call into a destroyed task.
  bus->Fire(SlotNotificationCompletedSignal{});
  bus->Fire(SlotBonusGameCompletedSignal{});
  bus->Fire(SlotBonusGameHidedSignal{});
  EXPECT_EQ(completions, 0);
}

TEST_F(ModelTest, WaitingTasksCompleteWithinTheirSignal) {
  auto notice = std::make_shared<Tavrin::MiniGames::Slots::Tasks::WaitSlotNotification>(
      Tavrin::MiniGames::Slots::SlotCreateNotificationSignal{});
  bool done = false;
  notice->TaskCompletedEvent() += [&] { done = true; };
  // Completes the notice from within the signal that creates it, the earliest moment possible. A
  // task that fired first and subscribed afterwards would miss this and wait on.
  engine::Action<const Tavrin::MiniGames::Slots::SlotCreateNotificationSignal&> answer =
      [this](const Tavrin::MiniGames::Slots::SlotCreateNotificationSignal&) { bus->Fire(SlotNotificationCompletedSignal{}); };
  bus->Subscribe<Tavrin::MiniGames::Slots::SlotCreateNotificationSignal>(answer);
  notice->Activate();
  EXPECT_TRUE(done) << "subscribed before firing";
  // The handler is a local that captures the fixture, so it must be off the bus before the test
  // returns.
  bus->Unsubscribe<Tavrin::MiniGames::Slots::SlotCreateNotificationSignal>(answer);
}

}  // namespace
