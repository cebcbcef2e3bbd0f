/*
 * Checks a vertical scroll view whose 800 high content hangs from the top of a 200 high view,
 * which leaves 600 units to scroll. The content's anchored y is the measure throughout: 0 shows
 * the top and 600 the bottom. Some tests send drag events straight to the scroll view to pin down
 * exact distances, while others go through simulated pointer input and let frames run, so that
 * springing back, inertia and the wheel take effect.
 */
#include "platform/ui/controls/ScrollRect.h"
#include "platform/ui/events/PointerInput.h"
#include "tests/platform/ui/UiTest.h"

namespace ui_test {
namespace {

class ScrollRectTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Canvas* canvas = MakeCanvas();
    view = Rect("View", canvas->transform(), {500, 250}, {400, 200});
    view->gameObject()->AddComponent<Image>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    content = RectTransform::Create("Content", view);
    // The content is as wide as the view and attached to its top edge, with its pivot there too. A
    // positive anchored y therefore moves it up and reveals what is lower down.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 800});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
  }
  // A drag from the view's centre by `dy`, sent straight to the scroll view.
  void DragBy(float dy, bool end = true) {
    // The events follow the order of a real drag: prepare, begin, move, end. Without the end the
    // scroll view remains in a drag, and the caller has to finish it with OnEndDrag.
    PointerEventData e;
    e.position = e.pressPosition = {500, 250};
    scroll->OnInitializePotentialDrag(e);
    scroll->OnBeginDrag(e);
    e.position = {500, 250 + dy};
    scroll->OnDrag(e);
    if (end) scroll->OnEndDrag(e);
  }
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTop) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "content top at the view's top";
  scroll->SetVerticalNormalizedPosition(0);
  ExpectVec(content->anchoredPosition(), {0, 600});
  scroll->SetVerticalNormalizedPosition(0.5f);
  // Halfway through the 600 units of hidden content.
  ExpectVec(content->anchoredPosition(), {0, 300});
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.5f);
  content->SetSizeDelta({0, 100});
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0) << "content smaller than the view fills it";
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEnds) {
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  scroll->SetInertia(false);
  DragBy(-100);
  ExpectVec(content->anchoredPosition(), {0, 0}, "cannot go past the top");
  // Drags add up from where the content is: 0 + 250 here, and the next one would reach 1250 but
  // stops at 600.
  DragBy(250);
  ExpectVec(content->anchoredPosition(), {0, 250});
  DragBy(1000);
  ExpectVec(content->anchoredPosition(), {0, 600}, "cannot go past the bottom");
  Engine::RunFor(1);
  ExpectVec(content->anchoredPosition(), {0, 600});
}

TEST_F(ScrollRectTest, ElasticContentStretchesAndSpringsBack) {
  scroll->SetInertia(false);
  // The drag is left open so the stretch can be seen before the spring is allowed to act.
  DragBy(-100, false);
  const float pulled = content->anchoredPosition().y;
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -100) << "resisting the pull";
  Engine::RunFor(0.5);
  EXPECT_LT(content->anchoredPosition().y, 0) << "held while dragging";
  PointerEventData e;
  scroll->OnEndDrag(e);
  Engine::RunFor(1);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
}

TEST_F(ScrollRectTest, InertiaCarriesTheContentOnAndFadesOut) {
  std::vector<float> changes;
  scroll->onValueChanged().AddListener([&](Vector2 v) { changes.push_back(v.y); });
  PointerInput::Drag(Vector2(500, 250), {0, 120}, 0.1f);
  const float released = content->anchoredPosition().y;
  Engine::RunFor(0.2);
  const float moved = content->anchoredPosition().y;
  EXPECT_GT(moved, released + 1) << "still moving after the release";
  // Long enough for the velocity to become exactly zero rather than merely small, after which the
  // content must not creep.
  Engine::RunFor(5);
  EXPECT_EQ(scroll->velocity(), Vector2());
  const float settled = content->anchoredPosition().y;
  Engine::RunFor(0.5);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, settled);
  EXPECT_FALSE(changes.empty());
}

TEST_F(ScrollRectTest, AScrollViewSwitchedOffIgnoresDrags) {
  scroll->SetEnabled(false);
  // The handlers are called directly, so it is the scroll view itself that must refuse them while
  // disabled.
  DragBy(200);
  ExpectVec(content->anchoredPosition(), {0, 0});
}

TEST_F(ScrollRectTest, TheWheelScrollsTheContent) {
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  scroll->SetScrollSensitivity(10);
  PointerInput::Scroll({500, 250}, {0, -5});
  // Turning the wheel down gives a negative y, and -5 at a sensitivity of 10 moves the content up
  // by 50.
  ExpectVec(content->anchoredPosition(), {0, 50});
}

}  // namespace
}  // namespace ui_test
