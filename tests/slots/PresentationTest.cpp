// The win presentation on the virtual clock: the money formatter, the
// notice number label, the notices and their timelines, the cell animations,
// the skeletal icons and the win lines.
#include <gtest/gtest.h>

#include "framework/pool/ScenePoolManager.h"
#include "slots/model/MoneyFormatter.h"
#include "slots/presentation/anims/IconSpineAnimationGroup.h"
#include "slots/presentation/anims/SimpleCellAnimation.h"
#include "slots/presentation/lines/SlotWinLineController.h"
#include "slots/presentation/notifications/NotificationNumberLabel.h"
#include "slots/presentation/notifications/SlotNotificationManager.h"
#include "slots/presentation/notifications/SlotRateWinNotification.h"
#include "slots/presentation/tasks/SlotShowFreeSpinTask.h"
#include "slots/tasks/spin/WaitSlotNotification.h"
#include "tests/slots/support/MachineTest.h"
#include "tests/slots/support/PoolScene.h"

namespace {

using slots_test::AnswerSpec;
using slots_test::SignalRecorder;
using Tavrin::MiniGames::Slots::SlotCreateNotificationSignal;
using Tavrin::MiniGames::Slots::SlotNotificationCompletedSignal;
using Tavrin::MiniGames::Slots::SlotNotificationManager;
using Tavrin::MiniGames::Slots::Data::SlotNotificationBundle;
using Tavrin::MiniGames::Slots::Data::SlotNotificationType;
using Tavrin::MiniGames::Slots::Notifications::NotificationNumberLabel;
using Tavrin::UI::Utils::MoneyFormatter;
using Tavrin::UI::Utils::NumberCulture;

// Adds the object pool to the machine fixture, as labels and win lines take their parts from it.
class PresentationTest : public slots_test::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    pool = slots_test::MakeSlotPool();
  }
  void TearDown() override {
    // The culture is static and would otherwise carry over into the tests that follow.
    MoneyFormatter::SetCulture(NumberCulture::Invariant());
    MachineTest::TearDown();
  }
  // Fires a notice and answers how long it took until its completion.
  double Show(SlotNotificationType type, std::shared_ptr<SlotNotificationBundle> bundle, double limit = 30) {
    // The recorder subscribes before the notice is fired, so a completion within Fire is counted
    // and gives exactly 0. The answer is -1 if the limit passes without one.
    SignalRecorder<SlotNotificationCompletedSignal> done(*bus);
    const double start = Now();
    bus->Fire(SlotCreateNotificationSignal::Create(type, std::move(bundle)));
    if (!engine::Engine::RunUntil([&] { return done.count() > 0; }, limit)) return -1;
    return Now() - start;
  }

  GameCore::Pool::ScenePoolManager* pool = nullptr;
};

TEST_F(PresentationTest, MoneyFormatterCultures) {
  struct Case {
    NumberCulture culture;
    int value;
    std::string text;
  };
  // Each culture names its group separator, then its decimal one. The last case groups with a
  // no-break space, and the comma must not appear in it.
  const std::vector<Case> cases = {
      {{",", "."}, 0, "0"},          {{",", "."}, 10, "10"},         {{",", "."}, 1000, "1,000"},
      {{",", "."}, -5, "-5"},        {{",", "."}, 1234567, "1,234,567"}, {{".", ","}, 1234, "1.234"},
      {{"\u00A0", ","}, 1234, "1\u00A0234"},
  };
  for (const Case& c : cases) {
    MoneyFormatter::SetCulture(c.culture);
    EXPECT_EQ(MoneyFormatter::ConvertValueToN1Format(c.value), c.text) << c.value;
  }
  // The short form cuts off and does not round: 999999 stays 999K, one short of 1M. The limits
  // themselves, 1000 and 1000000, already take the next suffix.
  EXPECT_EQ(MoneyFormatter::ConvertValueToPrefixSize(999999), "999K");
  EXPECT_EQ(MoneyFormatter::ConvertValueToPrefixSize(1000000), "1M");
  EXPECT_EQ(MoneyFormatter::ConvertValueToPrefixSize(1000), "1K");
  EXPECT_EQ(MoneyFormatter::ConvertValueToPrefixSize(999), "999");
}

TEST_F(PresentationTest, TheNumberLabelLaysOutPooledDigits) {
  NotificationNumberLabel* label = NotificationNumberLabel::Create(nullptr, "Label");
  MoneyFormatter::SetCulture({"\u00A0", ","});
  // The second argument asks for the dollar sign.
  label->SetValue(1234567, true);
  EXPECT_TRUE(label->DollarShown());
  std::vector<float> widths;
  for (auto* item : label->Items()) widths.push_back(item->Width());
  // Seven digits of width 231 and two separators of 98, at places 1 and 5, as in 1 234 567.
  EXPECT_EQ(widths, (std::vector<float>{231, 98, 231, 231, 231, 98, 231, 231, 231}));
  // Sprite 10 follows the ten digits and draws the space.
  EXPECT_EQ(label->Items()[1]->Icon(), label->m_spriteNumbers[10].get());
  MoneyFormatter::SetCulture({",", "."});
  label->SetValue(1234567, true);
  widths.clear();
  for (auto* item : label->Items()) widths.push_back(item->Width());
  // With a comma the separators keep their places in the list but take no width, so the digits
  // stand close together.
  EXPECT_EQ(widths, (std::vector<float>{231, 0, 231, 231, 231, 0, 231, 231, 231}));
  EXPECT_EQ(label->ShownValue(), 1234567);
  // Zero still shows one digit, while the negative value below empties the label.
  label->SetValue(0, false);
  ASSERT_EQ(label->Items().size(), 1u);
  EXPECT_EQ(label->Items()[0]->Icon(), label->m_spriteNumbers[0].get());
  EXPECT_FALSE(label->DollarShown());
  label->SetValue(-1, false);
  EXPECT_TRUE(label->Items().empty());
  EXPECT_FALSE(label->DollarShown());

  engine::Tween count = label->MakeAnimationIncrease(10, false, 2.0f);
  engine::Engine::RunFrames(1);
  EXPECT_LE(label->ShownValue(), 1);
  // One frame has already run, so this brings the count to exactly 1 s of its 2, where half of 10
  // is shown.
  engine::Engine::RunFor(1.0 - Frame);
  EXPECT_EQ(label->ShownValue(), 5);
  engine::Engine::RunFor(1.1);
  EXPECT_EQ(label->ShownValue(), 10);
}

TEST_F(PresentationTest, NoticeDurations) {
  SlotNotificationManager::Create(nullptr);
  // The fixture's own handler is taken off, so the completion that Show measures comes from the
  // manager.
  bus->Unsubscribe<SlotCreateNotificationSignal>(noticeHandler);  // the real manager answers
  auto rate = [](int r, int win) {
    auto bundle = std::make_shared<SlotNotificationBundle>();
    bundle->Add("Rate", r);
    bundle->Add("RateWin", win);
    return bundle;
  };
  // Each rate above 0 lengthens the notice by 2 s: 5.2 at rate 0, 5.2 + 2 * 2 = 9.2 at rate 2 and
  // 13.2 at rate 4. The margin allows for whole frames.
  EXPECT_NEAR(Show(SlotNotificationType::RateNotification, rate(0, 500)), 5.2, 2 * Frame);
  EXPECT_NEAR(Show(SlotNotificationType::RateNotification, rate(2, 500)), 9.2, 2 * Frame);
  EXPECT_NEAR(Show(SlotNotificationType::RateNotification, rate(4, 500)), 13.2, 2 * Frame);

  auto spins = std::make_shared<SlotNotificationBundle>();
  spins->Add("FreeSpins", 10);
  EXPECT_NEAR(Show(SlotNotificationType::FreeSpinStart, spins), 4.0, 2 * Frame);

  SignalRecorder<Tavrin::MiniGames::Slots::Notifications::FreeSpinNotificationSignal> freeSound(*bus);
  auto nothing = std::make_shared<SlotNotificationBundle>();
  nothing->Add("FreeSpins", 3);
  nothing->Add("FreeSpinsWin", 0);
  // Exactly 0 means that the completion was fired within the signal itself, with no frame between.
  // The sound signal must not be fired either.
  EXPECT_EQ(Show(SlotNotificationType::FreeSpinCompleted, nothing), 0.0) << "a run that won nothing: at once";
  EXPECT_EQ(freeSound.count(), 0u);
  auto won = std::make_shared<SlotNotificationBundle>();
  won->Add("FreeSpins", 10);
  won->Add("FreeSpinsWin", 55);
  EXPECT_NEAR(Show(SlotNotificationType::FreeSpinCompleted, won), 4.0, 3 * Frame);
  EXPECT_EQ(freeSound.count(), 1u);

  SignalRecorder<Tavrin::MiniGames::Slots::Notifications::BonusGameNotificationSignal> bonusSound(*bus);
  auto icon = std::make_shared<SlotNotificationBundle>();
  icon->Add("BonusGameIcon", engine::Sprite::Create("Bonus", {10, 10}));
  EXPECT_NEAR(Show(SlotNotificationType::BonusGameStart, icon), 3.6, 2 * Frame);
  EXPECT_EQ(bonusSound.count(), 1u);
  auto bonusWin = std::make_shared<SlotNotificationBundle>();
  bonusWin->Add("BonusGameWin", 120);
  EXPECT_NEAR(Show(SlotNotificationType::BonusGameCompleted, bonusWin), 4.0, 3 * Frame);
  // A type with no notice of its own still completes at once, so a task waiting for it is not left
  // hanging.
  EXPECT_EQ(Show(SlotNotificationType::Nope, std::make_shared<SlotNotificationBundle>()), 0.0);
}

TEST_F(PresentationTest, TheBigWinClimbsItsWords) {
  SlotNotificationManager* manager = SlotNotificationManager::Create(nullptr);
  bus->Unsubscribe<SlotCreateNotificationSignal>(noticeHandler);
  // The lookup returns the base type. The cast relies on the manager keeping the rate view under
  // this type.
  auto* view = static_cast<Tavrin::MiniGames::Slots::Notifications::SlotRateWinNotification*>(
      manager->FindNotificationByType(SlotNotificationType::RateNotification));
  auto bundle = std::make_shared<SlotNotificationBundle>();
  bundle->Add("Rate", 2);
  bundle->Add("RateWin", 500);
  bus->Fire(SlotCreateNotificationSignal::Create(SlotNotificationType::RateNotification, bundle));
  // The first word is set while the signal is handled, before any frame has run.
  EXPECT_EQ(view->Word(), view->m_rateSprites[0].get());
  // These parts add up to 2.1 s, when the second word has taken over. Another 2 s, the length of
  // one rate step, brings the third.
  engine::Engine::RunFor(0.25 + 1.4 + 0.45);
  EXPECT_EQ(view->Word(), view->m_rateSprites[1].get());
  engine::Engine::RunFor(2.0);
  EXPECT_EQ(view->Word(), view->m_rateSprites[2].get());
  // At 8.1 s the notice, 9.2 s long at this rate, is still open and its number has reached the
  // full win.
  engine::Engine::RunFor(4.0);
  EXPECT_EQ(view->m_numberLabel->ShownValue(), 500);
}

TEST_F(PresentationTest, AWinLineHasSevenVerticesAndFadesBackToThePool) {
  engine::GameObject* lines = engine::GameObject::Create("Lines");
  auto* controller = lines->AddComponent<Tavrin::MiniGames::Slots::SlotWinLineController>();
  // The controller subscribes when it starts, so without this frame the signal below would go
  // unheard.
  engine::Engine::RunFrames(1);  // started: subscribed
  Tavrin::MiniGames::Slots::Data::WinLineInfo info;
  // The points form a V: x grows by 2.4 per reel, and y goes 2.25, 0, -2.25, 0, 2.25.
  for (int k = 0; k < 5; ++k)
    info.points[k] = engine::Vector3(2.4f * k, k == 2 ? -2.25f : (k % 2 ? 0 : 2.25f), 0.5f);
  bus->Fire(Tavrin::MiniGames::Slots::SlotShowWinLinesSignal::Create({info, info, info}));
  ASSERT_EQ(controller->SpawnedLines().size(), 3u);
  engine::LineRenderer* renderer = controller->SpawnedLines()[0]->Renderer();
  // The five points get one more vertex at each end, 0.75 further out at the same height. Vertex 3
  // is therefore point 2, the bottom of the V.
  ASSERT_EQ(renderer->positionCount(), 7);
  EXPECT_FLOAT_EQ(renderer->GetPosition(0).x, -0.75f);
  EXPECT_FLOAT_EQ(renderer->GetPosition(0).y, 2.25f);
  EXPECT_FLOAT_EQ(renderer->GetPosition(6).x, 2.4f * 4 + 0.75f);
  EXPECT_FLOAT_EQ(renderer->GetPosition(3).y, -2.25f);
  EXPECT_FLOAT_EQ(renderer->GetPosition(6).z, 0.5f);
  // The line is drawn at once but fully clear, and fades in over the next half second.
  EXPECT_FLOAT_EQ(renderer->material().GetColor("_TintColor").a, 0);
  engine::Engine::RunFor(0.5);
  EXPECT_NEAR(renderer->material().GetColor("_TintColor").a, 1, 0.05);
  // At 1.5 s the lines are still out. The next step ends at 1.65 s, just past their life of 1.6 s.
  engine::Engine::RunFor(1.0);
  EXPECT_EQ(controller->SpawnedLines().size(), 3u);
  engine::Engine::RunFor(0.15);
  EXPECT_TRUE(controller->SpawnedLines().empty()) << "returned to the pool at 1.6 s";

  bus->Fire(Tavrin::MiniGames::Slots::SlotShowWinLinesSignal::Create({info}));
  EXPECT_EQ(controller->SpawnedLines().size(), 1u);
  // Fired right after the line was shown, so the line has to go back without playing out its fade.
  bus->Fire(Tavrin::MiniGames::Slots::SlotInterruptShowLinesSignal{});
  EXPECT_TRUE(controller->SpawnedLines().empty()) << "an interruption ends the lines at once";
}

TEST_F(PresentationTest, TheWinTweenRestoresTheCellWhenKilled) {
  Open(1000);
  Tavrin::MiniGames::Slots::ReelCellView* cell = machine->GetReels()[0]->GetCells()[1];
  engine::Tween tween = Tavrin::MiniGames::Slots::Anims::SimpleCellAnimation::StartAnimation(cell);
  engine::Engine::RunFor(0.6);
  EXPECT_GT(cell->CachedTransform()->localScale().x, 1.05f);
  // The winning cell is raised from order 1 to 3, which draws its growing icon above the
  // neighbours.
  EXPECT_EQ(cell->MainSpriteRenderer()->sortingOrder(), 3);
  // Killed with completion in the middle of the move. Scale, angle and order must all return, or
  // the cell would keep a skewed icon in the next spin.
  tween.Kill(true);
  EXPECT_FLOAT_EQ(cell->CachedTransform()->localScale().x, 1.0f);
  EXPECT_NEAR(cell->CachedTransform()->localEulerAngles().z, 0, 0.01);
  EXPECT_EQ(cell->MainSpriteRenderer()->sortingOrder(), 1);
  engine::Tween fade = Tavrin::MiniGames::Slots::Anims::SimpleCellAnimation::MakeFadeIconAnimation(cell);
  // At 0.6 s the icon is half clear, and by 2 s it is back to full, so this fade also leaves the
  // cell as it was.
  engine::Engine::RunFor(0.6);
  EXPECT_NEAR(cell->MainSpriteRenderer()->color().a, 0.5f, 0.01);
  engine::Engine::RunFor(1.4);
  EXPECT_NEAR(cell->MainSpriteRenderer()->color().a, 1.0f, 0.01);
}

TEST_F(PresentationTest, ThreeFreeSpinIconsBorrowThreeSkeletalAnimations) {
  Open(1000);
  machine->Spin();
  AnswerSpec grant;
  // The 11 icons are the top entries of the first three reels, one for each borrowed animation.
  grant.combination = {11, 1, 2, 11, 4, 5, 11, 7, 8, 0, 1, 2, 3, 4, 5};
  // The balance after the bet, 1000 - 40 = 960, as the field brings no line win.
  grant.winAmount = 960;
  grant.freeSpinsCount = 10;
  Answer(grant);
  ASSERT_TRUE(RunUntilState(Tavrin::MiniGames::Slots::Data::Slot5x3State::Winning));
  // The free-spin start runs with the notice held open.
  const auto& spines = machine->SpineIcons();
  // There is one skeletal animation for each of the fifteen cells, and only as many are borrowed
  // as there are icons to play.
  ASSERT_EQ(spines.size(), 15u);
  EXPECT_TRUE(spines[0]->IsBusy());
  EXPECT_TRUE(spines[1]->IsBusy());
  EXPECT_TRUE(spines[2]->IsBusy());
  EXPECT_FALSE(spines[3]->IsBusy());
  // Cell 1 holds the icon of the top row, where the 11 stands. The sprite is switched off while
  // its skeletal copy plays, so the two are not drawn over each other.
  EXPECT_FALSE(machine->GetReels()[0]->GetCells()[1]->MainSpriteRenderer()->enabled()) << "the icon is hidden";
  engine::Engine::RunFor(1.05);
  EXPECT_FALSE(spines[0]->IsBusy()) << "the task ended after a second and interrupted them";
  // The interruption must also switch the sprite back on, or the cell would stay empty.
  EXPECT_TRUE(machine->GetReels()[0]->GetCells()[1]->MainSpriteRenderer()->enabled());
}

TEST_F(PresentationTest, TheCyclingLinesShowOneLineAtATime) {
  Open(1000);
  engine::GameObject* linesObject = engine::GameObject::Create("Lines");
  auto* lines = linesObject->AddComponent<Tavrin::MiniGames::Slots::SlotWinLineController>();
  // Lets the line controller start and subscribe before the machine shows its lines.
  engine::Engine::RunFrames(1);
  SignalRecorder<Tavrin::MiniGames::Slots::SlotShowWinLinesSignal> shown(*bus);
  machine->Spin();
  AnswerSpec spec;
  // Lines "2" (top row) and "3" (bottom row), plain icons 4 and 5.
  spec.combination = {4, 6, 5, 4, 7, 5, 4, 8, 5, 1, 2, 3, 1, 2, 3};
  // The wins are keyed by line name, each with its icon, run length and amount. They add up to 25,
  // so the balance below is 1000 - 40 + 25 = 985.
  spec.won = "{\"2\":[{\"id\":4,\"num\":3,\"payoff\":15,\"winAmount\":15}],\"3\":[{\"id\":5,\"num\":3,\"payoff\":10,"
             "\"winAmount\":10}]}";
  spec.slotWinAmount = 25;
  spec.winAmount = 985;
  Answer(spec);
  ASSERT_TRUE(RunUntilState(Tavrin::MiniGames::Slots::Data::Slot5x3State::Idle));
  // The all-lines display, then the cycle: line 0 at once.
  ASSERT_EQ(shown.count(), 2u);
  // The first signal shows both lines together, each with an amount of 0. The amounts come only
  // with the cycle, one line per signal.
  EXPECT_EQ(shown.fired[0].lines.size(), 2u);
  EXPECT_EQ(shown.fired[0].lines[0].winAmount, 0);
  EXPECT_EQ(shown.fired[1].lines.size(), 1u);
  EXPECT_EQ(shown.fired[1].lines[0].winAmount, 15);
  // The start height is the row counted from the top: 0 for line "2" and 2 for line "3".
  EXPECT_EQ(shown.fired[1].lines[0].startLineHeight, 0);
  engine::Engine::RunFor(1.95 + Frame);
  ASSERT_EQ(shown.count(), 3u) << "line 1 after 1.95 s";
  EXPECT_EQ(shown.fired[2].lines[0].winAmount, 10);
  EXPECT_EQ(shown.fired[2].lines[0].startLineHeight, 2);
  // The last line has now been up for about 2.3 s of its 2.45, so nothing new may be shown.
  // Another 0.2 s passes that mark, and the cycle starts over.
  engine::Engine::RunFor(2.3);
  EXPECT_EQ(shown.count(), 3u);
  engine::Engine::RunFor(0.2);
  EXPECT_EQ(shown.count(), 4u) << "the last line lasts 2.45 s";
  // No label was assigned to this controller, and the lines are shown without one.
  EXPECT_EQ(lines->m_lineWinLabel.get(), nullptr);
  // The next spin ends the cycle and the drawn lines at once.
  machine->Spin();
  EXPECT_TRUE(lines->SpawnedLines().empty());
  // Longer than either line's time of 1.95 s or 2.45 s, so a cycle still running would have fired
  // a fifth signal.
  engine::Engine::RunFor(3);
  EXPECT_EQ(shown.count(), 4u);
}

}  // namespace
