/*
 * Drives a popping window through opening, fading and closing by advancing the engine clock in
 * fixed steps and checking scale, backdrop and events at each stop. OpenStarted returns a window
 * just as it starts, so the steps that follow are measured from the beginning of the pop-in. The
 * pop takes 0.2 s each way and the backdrop fade 0.5 s, and the tests stop half-way and at the end
 * to check both curve and duration. Closing runs the pop-out first and only then removes the
 * window from the manager.
 */
#include <gtest/gtest.h>

#include "platform/engine/loop/Time.h"
#include "platform/tween/Easing.h"
#include "tests/framework/window/WindowTest.h"

namespace window_test {
namespace {

using Events = std::vector<std::string>;

// Reads x alone, since the tests treat the scale as uniform.
float ScaleOf(const UIWindow* window) { return window->transform()->localScale().x; }

// Opens `key` and runs until its window has started (popped in from startScale).
PopWindow* OpenStarted(WindowTest& test, WindowsManager* manager, const std::string& key) {
  manager->Open(key, {});
  PopWindow* window = nullptr;
  // The cast gives null both while nothing is loaded and for a window of another type, so after 1
  // s without a PopWindow the result is null and callers must check it.
  engine::Engine::RunUntil(
      [&] {
        window = dynamic_cast<PopWindow*>(manager->GetWindow(key));
        return window != nullptr;
      },
      1.0);
  return window;
}

TEST_F(WindowTest, ThePopInScalesFromStartScaleOutBackThenFadesTheBackdrop) {
  PopWindow* window = OpenStarted(*this, manager, "Pop");
  ASSERT_NE(window, nullptr);
  // Created, initialised and started in the frame the load completed.
  EXPECT_FLOAT_EQ(ScaleOf(window), 0.45f);
  // The search has to include inactive objects, because the backdrop is switched off during the
  // pop-in.
  engine::ui::Image* backdrop = window->back->GetComponentInChildren<engine::ui::Image>(true);
  ASSERT_NE(backdrop, nullptr);
  EXPECT_FALSE(backdrop->gameObject()->activeSelf()) << "hidden while popping in";

  engine::Engine::RunFor(0.1);
  // Half of the 0.2 s pop. The curve runs from 0.45 to 1, so a scale above 1 here means the eased
  // value itself has passed 1.
  const float expected = 0.45f + 0.55f * static_cast<float>(engine::Easing::Evaluate(engine::Ease::OutBack, 0.5));
  EXPECT_NEAR(ScaleOf(window), expected, 1e-4f);
  EXPECT_GT(ScaleOf(window), 1.0f) << "out-back overshoots half-way";
  EXPECT_EQ(window->appeared, 0);

  // The end of the pop turns the backdrop on at alpha 0 and counts the appearance, so appeared
  // reaches 1 before the fade rather than after it.
  engine::Engine::RunFor(0.1);
  EXPECT_FLOAT_EQ(ScaleOf(window), 1.0f);
  EXPECT_TRUE(backdrop->gameObject()->activeSelf());
  EXPECT_EQ(window->appeared, 1);
  EXPECT_FLOAT_EQ(backdrop->color().a, 0.0f);

  // Half of the 0.5 s fade: OutQuad at 0.5 is 0.75, so the alpha is 0.4 * 0.75 = 0.3.
  engine::Engine::RunFor(0.25);
  EXPECT_NEAR(backdrop->color().a, 0.4f * static_cast<float>(engine::Easing::Evaluate(engine::Ease::OutQuad, 0.5)),
              1e-3f);
  engine::Engine::RunFor(0.25);
  EXPECT_FLOAT_EQ(backdrop->color().a, 0.4f);
  EXPECT_EQ(window->appeared, 1);
}

TEST_F(WindowTest, WithoutABackdropThePopInNeitherFadesNorAppears) {
  for (const char* key : {"PopNoBar", "PopBareBar"}) {
    PopWindow* window = OpenStarted(*this, manager, key);
    ASSERT_NE(window, nullptr) << key;
    int called = 0;
    // The callback depends on the backdrop step as well. The 0.5 s wait is well past the pop, so a
    // count of 0 means it was never called, not that it is late.
    window->Appear(engine::Action<>([&] { ++called; }));
    engine::Engine::RunFor(0.5);
    EXPECT_FLOAT_EQ(ScaleOf(window), 1.0f) << key;
    EXPECT_EQ(window->appeared, 0) << key;
    EXPECT_EQ(called, 0) << key;
  }
}

TEST_F(WindowTest, ClosingPopsOutAndTheManagerClosesExactlyAfterTheAnimation) {
  PopWindow* window = OpenStarted(*this, manager, "Pop");
  ASSERT_NE(window, nullptr);
  engine::Engine::RunFor(0.5);
  engine::ui::Image* backdrop = window->back->GetComponentInChildren<engine::ui::Image>(true);
  // Drops the opened event, so that the list compared at the end holds only what closing adds.
  events.clear();
  int raised = 0;
  window->OnCloseWindow += [&] { ++raised; };

  const double closedAt = engine::Time::timeAsDouble();
  // A negative start makes the time difference below fail if the signal never arrives.
  double signalAt = -1;
  bus->Subscribe<WindowClosedSignal>(engine::Action<const WindowClosedSignal&>(
      [&](const WindowClosedSignal&) { signalAt = engine::Time::timeAsDouble(); }));
  window->Close();
  EXPECT_FALSE(backdrop->gameObject()->activeSelf()) << "the backdrop goes at once";
  EXPECT_TRUE(manager->IsOpen("Pop"));

  engine::Engine::RunFor(0.1);
  // InSine starts slowly: at 0.5 it is about 0.293, so the scale is still near 0.84 half-way.
  EXPECT_NEAR(ScaleOf(window), 1.0f - 0.55f * static_cast<float>(engine::Easing::Evaluate(engine::Ease::InSine, 0.5)),
              1e-4f);
  EXPECT_TRUE(manager->IsOpen("Pop"));
  engine::Engine::RunFor(0.1);
  EXPECT_FALSE(manager->IsOpen("Pop"));
  EXPECT_NEAR(signalAt - closedAt, 0.2, 1e-6) << "the closed signal exactly 0.2 s after Close";
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(events, (Events{"closed:Pop"}));
}

TEST_F(WindowTest, BackOfAnAnimatedWindowPopsOutAndRaisesTheWindowEvent) {
  PopWindow* window = OpenStarted(*this, manager, "Pop");
  ASSERT_NE(window, nullptr);
  int raised = 0;
  window->OnCloseWindow += [&] { ++raised; };
  // Pressed while the window is still at its start scale, so the pop-out need not wait for a
  // finished pop-in.
  window->back->OnBackClick();
  engine::Engine::RunFor(0.1);
  EXPECT_TRUE(manager->IsOpen("Pop"));
  // The event belongs to the actual close, not to the click that began it.
  EXPECT_EQ(raised, 0);
  engine::Engine::RunFor(0.1);
  EXPECT_FALSE(manager->IsOpen("Pop"));
  EXPECT_EQ(raised, 1);
}

TEST_F(WindowTest, ClosingTwiceInOneFrameClosesOnceAndReportsTheSecond) {
  PopWindow* window = OpenStarted(*this, manager, "Pop");
  ASSERT_NE(window, nullptr);
  events.clear();
  window->Close();
  // The second call is not swallowed. The first removes the key when its pop-out ends, so the
  // second finds none and logs the message, while only one closed event is raised.
  window->Close();
  engine::Engine::RunFor(0.3);
  EXPECT_EQ(events, (Events{"closed:Pop"}));
  EXPECT_TRUE(log.ContainsFragment("The given key 'Pop' was not present in the dictionary."));
}

TEST_F(WindowTest, DisappearWithoutClosingKeepsTheWindowAndRunsTheCallback) {
  PopWindow* window = OpenStarted(*this, manager, "Pop");
  ASSERT_NE(window, nullptr);
  engine::Engine::RunFor(0.3);
  int called = 0;
  // With false the pop-out ends at the start scale and leaves the window registered, which is why
  // it can appear again below.
  window->Disappear(false, engine::Action<>([&] { ++called; }));
  engine::Engine::RunFor(0.2);
  EXPECT_EQ(called, 1);
  EXPECT_FLOAT_EQ(ScaleOf(window), 0.45f);
  EXPECT_TRUE(manager->IsOpen("Pop"));
  int appeared = 0;
  window->Appear(engine::Action<>([&] { ++appeared; }));
  engine::Engine::RunFor(0.2);
  EXPECT_FLOAT_EQ(ScaleOf(window), 1.0f);
  EXPECT_EQ(appeared, 1);
}

}  // namespace
}  // namespace window_test
