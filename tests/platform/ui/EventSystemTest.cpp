/*
 * Drives simulated touches through the event system and checks which objects are hit, which
 * handlers run and in what order. Small components append strings such as "Button:down" to one
 * shared list, which the tests compare with an expected sequence; the fixture empties it before
 * each test, and some tests clear it between gestures. PointerInput presses, moves and releases
 * the finger, the hit test finds the topmost object, and a handler is then looked for from that
 * object upwards. Further tests cover mouse callbacks on world colliders, button and toggle
 * states, polled input and event triggers.
 */
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/EventTrigger.h"
#include "platform/ui/controls/ScrollRect.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/controls/ToggleGroup.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/ExecuteEvents.h"
#include "platform/ui/events/Input.h"
#include "platform/ui/events/PointerInput.h"
#include "platform/ui/graphics/RectMask2D.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/physics/BoxCollider2D.h"
#include "platform/ui/physics/IMouseHandler.h"
#include "tests/platform/ui/UiTest.h"

namespace ui_test {
namespace {

std::vector<std::string> events;

struct Clicks : Behaviour, IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler, IPointerUpHandler,
                IPointerClickHandler {
  void OnPointerEnter(PointerEventData&) override { events.push_back(name() + ":enter"); }
  void OnPointerExit(PointerEventData&) override { events.push_back(name() + ":exit"); }
  void OnPointerDown(PointerEventData&) override { events.push_back(name() + ":down"); }
  void OnPointerUp(PointerEventData&) override { events.push_back(name() + ":up"); }
  void OnPointerClick(PointerEventData& e) override {
    // A single click stays "Button:click" while a count of 2 gives "Button:click2", so a recorded
    // sequence also shows double clicks.
    events.push_back(name() + ":click" + (e.clickCount > 1 ? std::to_string(e.clickCount) : ""));
  }
};

struct Drags : Behaviour, IInitializePotentialDragHandler, IBeginDragHandler, IDragHandler, IEndDragHandler,
               IDropHandler {
  void OnInitializePotentialDrag(PointerEventData&) override { events.push_back(name() + ":init"); }
  void OnBeginDrag(PointerEventData&) override { events.push_back(name() + ":begin"); }
  void OnDrag(PointerEventData&) override { events.push_back(name() + ":drag"); }
  void OnEndDrag(PointerEventData&) override { events.push_back(name() + ":end"); }
  void OnDrop(PointerEventData&) override { events.push_back(name() + ":drop"); }
};

// A card that takes over a drag that enters it, as room cards do.
struct Card : Behaviour, IPointerEnterHandler, IDragHandler {
  int drags = 0;
  void OnPointerEnter(PointerEventData& e) override {
    // Rewriting pointerDrag in the event data sends the following drag events to this card instead
    // of the one that had them. The check on dragging keeps a plain touch that enters the card
    // from being claimed.
    if (e.dragging) e.pointerDrag = gameObject();
  }
  void OnDrag(PointerEventData&) override { ++drags; }
};

// A list item that passes its drags on to the scroll view above it.
struct ForwardingItem : Behaviour, IBeginDragHandler, IDragHandler, IEndDragHandler {
  void OnBeginDrag(PointerEventData& e) override {
    // The search starts at the parent because this item handles the same event itself; starting at
    // its own object would find the item again rather than the scroll view.
    ExecuteEvents::ExecuteHierarchy(Parent(), e, &IBeginDragHandler::OnBeginDrag);
  }
  void OnDrag(PointerEventData& e) override { ExecuteEvents::ExecuteHierarchy(Parent(), e, &IDragHandler::OnDrag); }
  void OnEndDrag(PointerEventData& e) override {
    ExecuteEvents::ExecuteHierarchy(Parent(), e, &IEndDragHandler::OnEndDrag);
  }
  // The item needs a parent: the pointer is followed without a check.
  GameObject* Parent() const { return transform()->parent()->gameObject(); }
};

struct MouseTarget : Behaviour, IMouseHandler {
  void OnMouseDown() override { events.push_back("mouse:down"); }
  void OnMouseUp() override { events.push_back("mouse:up"); }
  void OnMouseUpAsButton() override { events.push_back("mouse:click"); }
};

// A button that repeats while held, as the hold-to-repeat button does.
struct HoldButton : Button {
  int holds = 0;
  // Records each state in the order it was applied, including the one set before any touch.
  std::vector<SelectionState> states;
  bool holding = false;

 protected:
  void DoStateTransition(SelectionState state, bool instant) override {
    // The base class goes first so that the button still shows its normal reaction to the state
    // before the repeat is started or stopped.
    Button::DoStateTransition(state, instant);
    states.push_back(state);
    if (state == SelectionState::Pressed) {
      // Pressed can be reported more than once during one hold. The flag keeps a second report
      // from starting another repeat, which would count holds twice as fast.
      if (!holding) {
        holding = true;
        // The first call comes after 0.5 s and the next ones every 0.1 s, so a shorter press never
        // counts as a hold.
        InvokeRepeating("HoldClick", [this] { ++holds; }, 0.5f, 0.1f);
      }
    } else if (holding) {
      // Any state other than Pressed ends the repeat, be it a release, the finger sliding off or
      // the button being disabled.
      CancelInvoke("HoldClick");
      holding = false;
    }
  }
};

class EventSystemTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The list is global and outlives the fixture object, so without this the entries of an
    // earlier test would lead the next one's sequence.
    events.clear();
    canvas = MakeCanvas();
  }
  // Puts the component on an object that also has an image, which gives the hit test something to
  // find. The centre is measured from the parent's lower-left corner: (150, 150) in a 300 x 300
  // parent is its middle. Without a parent the object goes on the canvas, where the centre is a
  // screen position in pixels.
  template <class T>
  T* At(const std::string& name, Vector2 center, Vector2 size = {100, 100}, Transform* parent = nullptr) {
    Image* image = ImageAt(name, parent ? parent : canvas->transform(), center, size);
    return image->gameObject()->AddComponent<T>();
  }
  static std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.gameObject->name());
    return out;
  }
  using Names_t = std::vector<std::string>;
  Canvas* canvas = nullptr;
};

TEST_F(EventSystemTest, HitTestOrdersOverlaysThenCameraCanvasesThenWorldObjects) {
  Camera* cam = MakeMainCamera({0, 0, -10}, 5);
  auto* onCamera = RectTransform::Create<Canvas>("CameraCanvas");
  onCamera->SetRenderMode(RenderMode::ScreenSpaceCamera);
  onCamera->SetWorldCamera(cam);
  onCamera->SetPlaneDistance(5);
  ImageAt("OnCamera", onCamera->transform(), {500, 250}, {100, 100});
  GameObject* box = GameObject::Create("Box");
  box->AddComponent<BoxCollider2D>()->SetSize({2, 2});
  Canvas* top = MakeCanvas("Top", 5);
  ImageAt("Low1", canvas->transform(), {500, 250}, {100, 100});
  ImageAt("Low2", canvas->transform(), {520, 250}, {100, 100});
  ImageAt("High", top->transform(), {500, 250}, {100, 100});
  UISystem::Refresh();
  // All five cover this point. The canvas of order 5 leads, Low2 comes before Low1 because the
  // later sibling is drawn on top, and the camera's canvas and the world object follow.
  EXPECT_EQ(Names(EventSystem::RaycastAll({500, 250})), (Names_t{"High", "Low2", "Low1", "OnCamera", "Box"}));
  // Low2 spans 470 to 570 and is missed at 460, while the others start at 450.
  EXPECT_EQ(Names(EventSystem::RaycastAll({460, 250})), (Names_t{"High", "Low1", "OnCamera", "Box"}));
  // The box spans 2 of the camera's 20 units across 1000 pixels: 100 pixels.
  EXPECT_EQ(Names(EventSystem::RaycastAll({590, 250})), (Names_t{}));
  EXPECT_EQ(Names(EventSystem::RaycastAll({560, 250})), (Names_t{"Low2"}));
  // Below the first canvas in order, High no longer wins, although it still covers the point.
  top->SetSortingOrder(-1);
  EXPECT_EQ(EventSystem::ObjectAt({500, 250})->name(), "Low2");
}

TEST_F(EventSystemTest, RaycastFlagsDecideWhatCatchesHits) {
  struct Case {
    const char* name;
    std::function<void(Image*)> setUp;
    bool hit;
  };
  // Transparency does not matter to the hit test: colour alpha 0 and group alpha 0 both still
  // catch the touch. What matters is whether the graphic is active and enabled, whether it is a
  // raycast target, and whether the groups that apply to it block raycasts.
  const Case cases[] = {
      {"plain", [](Image*) {}, true},
      {"not a raycast target", [](Image* i) { i->SetRaycastTarget(false); }, false},
      {"disabled graphic", [](Image* i) { i->SetEnabled(false); }, false},
      {"inactive object", [](Image* i) { i->gameObject()->SetActive(false); }, false},
      {"transparent colour", [](Image* i) { i->SetColor(Color(1, 1, 1, 0)); }, true},
      {"transparent group", [](Image* i) { i->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0); }, true},
      {"group not blocking",
       [](Image* i) { i->transform()->parent()->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
       false},
      {"own group ignoring a non-blocking parent",
       [](Image* i) {
         i->transform()->parent()->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
         // A group that ignores its parents cuts off the non-blocking one above it, and blocks by
         // its own setting.
         i->gameObject()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
       },
       true},
      {"scaled to nothing", [](Image* i) { i->transform()->SetLocalScale({0, 0, 1}); }, false},
      {"outside its mask",
       [](Image* i) {
         auto* mask = static_cast<RectTransform*>(i->transform()->parent());
         mask->gameObject()->AddComponent<RectMask2D>();
         mask->SetSizeDelta({10, 10});
       },
       false},
      {"canvas switched off", [this](Image*) { canvas->SetEnabled(false); }, false},
  };
  for (const auto& c : cases) {
    // One of the cases switches the canvas off. Turning it on at the start of each round keeps the
    // cases independent of their order.
    canvas->SetEnabled(true);
    RectTransform* holder = Rect("Holder", canvas->transform(), {200, 200}, {400, 400});
    Image* image = ImageAt("Target", holder, {200, 200}, {100, 100});
    c.setUp(image);
    UISystem::Refresh();
    // Comparing with this very object means that a hit on anything else counts as a miss too.
    EXPECT_EQ(EventSystem::ObjectAt({200, 200}) == image->gameObject(), c.hit) << c.name;
    // The objects must be gone at once: the next round builds a holder with the same name at the
    // same place, and a leftover could catch its touch.
    Object::DestroyImmediate(holder->gameObject());
  }
}

TEST_F(EventSystemTest, ATapEntersPressesReleasesClicksAndLeaves) {
  At<Clicks>("Button", {500, 250});
  EXPECT_TRUE(PointerInput::Tap("Canvas/Button"));
  // The exit comes last because a lifted finger is no longer over anything, unlike a mouse
  // pointer, which would stay on the button.
  EXPECT_EQ(events, (Names_t{"Button:enter", "Button:down", "Button:up", "Button:click", "Button:exit"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheFirstHandlerButEnterAndExitReachEveryAncestor) {
  auto* outer = At<Clicks>("Outer", {500, 250}, {300, 300});
  // The inner image has no handlers and lies under the finger at the centre of Outer, so each
  // event has to climb one level to be recorded.
  ImageAt("Inner", outer->transform(), {150, 150}, {50, 50});
  PointerInput::Tap(Vector2(500, 250));
  EXPECT_EQ(events, (Names_t{"Outer:enter", "Outer:down", "Outer:up", "Outer:click", "Outer:exit"}));
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverThePressedObject) {
  At<Clicks>("A", {200, 250});
  At<Clicks>("B", {400, 250});
  PointerInput::Press({200, 250});
  PointerInput::Move({400, 250});
  PointerInput::Release();
  // The release still goes to A, which took the press, although the finger is over B by then. B
  // only sees the finger enter and leave.
  EXPECT_EQ(events, (Names_t{"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"}));
  events.clear();
  PointerInput::Press({200, 250});
  PointerInput::Move({400, 250});
  PointerInput::Move({210, 250});
  PointerInput::Release();
  EXPECT_EQ(events.back(), "A:exit");
  // Searching from position 0 only tests the start of the string, so "A:click" passes with or
  // without a click count behind it.
  EXPECT_EQ(events[events.size() - 2].rfind("A:click", 0), 0u) << "back over the pressed object";
}

// A window growing as it pops in moves its button from under a still finger
// between the press and the release.
TEST_F(EventSystemTest, AStillFingerKeepsItsTapWhenTheButtonMovesWithinItsParent) {
  struct Case {
    const char* name;
    std::function<void(RectTransform* panel, RectTransform* button)> meanwhile;
    bool clicks;
  };
  // The first two cases leave the panel, the button's parent, under the finger, and the tap
  // survives. In the second, scaling by 1.6 about (500, 250) moves the button's centre down to 250
  // - 90 x 1.6 = 106 and its upper edge to 154, below the finger at 160. In the others the finger
  // is over something foreign or over nothing, or the button can no longer take a click.
  const Case cases[] = {
      {"the button moved, the panel is under the finger",
       [](RectTransform*, RectTransform* button) { button->SetAnchoredPosition({350, 60}); }, true},
      {"the panel grew about its centre", [](RectTransform* panel, RectTransform*) { panel->SetLocalScale({1.6f, 1.6f, 1}); },
       true},
      {"something else came over the finger",
       [this](RectTransform*, RectTransform*) { ImageAt("Cover", canvas->transform(), {500, 160}, {300, 300}); }, false},
      {"nothing is under the finger any more",
       [](RectTransform* panel, RectTransform*) { panel->SetAnchoredPosition({1800, 250}); }, false},
      {"the button was switched off",
       [](RectTransform*, RectTransform* button) { button->gameObject()->SetActive(false); }, false},
  };
  for (const auto& c : cases) {
    // The panel spans 300..700 x 100..400; the button sits low on it, at (500, 160).
    Image* panel = ImageAt("Panel", canvas->transform(), {500, 250}, {400, 300});
    auto* button = At<Clicks>("Button", {200, 60}, {100, 60}, panel->transform());
    // The new rectangles are brought up to date before the press, so that it lands on the button
    // and not on a stale layout.
    UISystem::Refresh();
    events.clear();
    PointerInput::Press({500, 160});
    c.meanwhile(panel->rectTransform(), static_cast<RectTransform*>(button->transform()));
    PointerInput::Release();
    const bool clicked = std::find(events.begin(), events.end(), "Button:click") != events.end();
    EXPECT_EQ(clicked, c.clicks) << c.name;
    Object::DestroyImmediate(panel->gameObject());
    // The cover hangs on the canvas and not on the panel, so destroying the panel leaves it behind
    // to block the next case. Only one case creates it.
    if (GameObject* cover = GameObject::Find("Canvas/Cover")) Object::DestroyImmediate(cover);
  }
  // A finger that moved is judged only by what is under it, as before.
  Image* panel = ImageAt("Panel", canvas->transform(), {500, 250}, {400, 300});
  auto* button = At<Clicks>("Button", {200, 60}, {100, 60}, panel->transform());
  events.clear();
  PointerInput::Press({500, 160});
  // Five pixels keep the finger on the button and below the drag threshold, yet they are enough to
  // lose the allowance made for a still finger.
  PointerInput::Move({505, 160});
  static_cast<RectTransform*>(button->transform())->SetAnchoredPosition({350, 60});
  PointerInput::Release();
  EXPECT_EQ(std::find(events.begin(), events.end(), "Button:click"), events.end());
}

TEST_F(EventSystemTest, ADragStartsBeyondTheThresholdAndEndsWithDrop) {
  At<Drags>("Source", {200, 250});
  At<Drags>("Target", {400, 250});
  PointerInput::Press({200, 250});
  EXPECT_EQ(events, (Names_t{"Source:init"}));
  PointerInput::Move({205, 250});
  EXPECT_EQ(events.size(), 1u) << "5 pixels stay below the threshold of 10";
  PointerInput::Move({212, 250});
  PointerInput::Move({400, 250});
  PointerInput::Release();
  // The move to 212 is 12 pixels from the press, so it brings both the begin and the first drag;
  // the move to 400 brings the second. On release the target hears of the drop before the source
  // hears of the end.
  EXPECT_EQ(events, (Names_t{"Source:init", "Source:begin", "Source:drag", "Source:drag", "Target:drop", "Source:end"}));
}

TEST_F(EventSystemTest, ADraggingPointerCanBeHandedToTheCardItEnters) {
  std::vector<Card*> cards;
  // The centres are 150, 300, 450 and 600, so a drag of 450 pixels from the first card ends on the
  // last. The moves must be shorter than a card is wide, or the finger could jump over one without
  // entering it.
  for (int i = 0; i < 4; ++i) cards.push_back(At<Card>("Card" + std::to_string(i), {150.0f + 150 * i, 250}));
  EXPECT_TRUE(PointerInput::Drag("Canvas/Card0", {450, 0}, 0.5f));
  for (Card* c : cards) EXPECT_GT(c->drags, 0) << c->name();
}

TEST_F(EventSystemTest, AButtonInAScrollViewClicksOnATapButScrollsOnADrag) {
  RectTransform* view = Rect("View", canvas->transform(), {500, 250}, {400, 200});
  view->gameObject()->AddComponent<Image>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->SetHorizontal(false);
  // Without limits and without inertia the content moves by exactly what the finger does, which
  // lets the final position be checked to the pixel.
  scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
  scroll->SetInertia(false);
  RectTransform* content = Rect("Content", view, {200, 100}, {400, 800});
  scroll->SetContent(content);
  auto* button = ImageAt("Button", content, {200, 400}, {200, 100})->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  PointerInput::Tap("Canvas/View/Content/Button");
  EXPECT_EQ(clicks, 1);
  PointerInput::Drag(Vector2(500, 250), {0, 60}, 0.2f);
  EXPECT_EQ(clicks, 1) << "the drag went to the scroll view and cancelled the click";
  // The content follows from where the drag began: 10 pixels (two moves) in.
  ExpectVec(content->anchoredPosition(), {200, 150});
}

TEST_F(EventSystemTest, AChildCanPassItsDragsOnToTheScrollView) {
  RectTransform* view = Rect("View", canvas->transform(), {500, 250}, {400, 200});
  view->gameObject()->AddComponent<Image>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->SetVertical(false);
  scroll->SetInertia(false);
  scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
  RectTransform* content = Rect("Content", view, {200, 100}, {800, 200});
  scroll->SetContent(content);
  auto* item = ImageAt("Item", content, {400, 100}, {100, 100})->gameObject()->AddComponent<ForwardingItem>();
  PointerInput::Drag(item->gameObject(), {-80, 0}, 0.1f);
  // Six moves of 13.3 pixels; the drag began after the first.
  ExpectVec(content->anchoredPosition(), {200 - 80 * 5.0f / 6, 100});
}

TEST_F(EventSystemTest, AHandlerExceptionIsLoggedAndOtherHandlersStillRun) {
  auto* button = At<Button>("Button", {500, 250});
  button->onClick().AddListener([] { throw std::runtime_error("boom in click"); });
  // The same object carries a second click handler, whose entry in the list shows that the
  // exception stopped neither it nor the exit that follows.
  button->gameObject()->AddComponent<Clicks>();
  PointerInput::Tap("Canvas/Button");
  EXPECT_TRUE(log.ContainsFragment("boom in click"));
  EXPECT_EQ(events.back(), "Button:exit");
  EXPECT_NE(std::find(events.begin(), events.end(), "Button:click"), events.end());
}

TEST_F(EventSystemTest, WorldCollidersGetMousePressAndReleaseEvenUnderTheInterface) {
  MakeMainCamera({0, 0, -10}, 5);
  GameObject* box = GameObject::Create("Box");
  box->transform()->SetPosition({2, 1, 0});
  box->AddComponent<BoxCollider2D>()->SetSize({2, 2});
  box->AddComponent<MouseTarget>();
  EXPECT_TRUE(PointerInput::Tap("Box"));
  EXPECT_EQ(events, (Names_t{"mouse:down", "mouse:up", "mouse:click"}));
  events.clear();
  // The result is used without a check, so the box has to have a point on the screen, which the
  // main camera made above provides.
  const Vector2 p = *PointerInput::ScreenPointOf(box);
  ExpectVec(p, {600, 300}, "2 units right, 1 up of the centre, 50 pixels a unit");
  PointerInput::Press(p);
  PointerInput::Move({100, 100});
  PointerInput::Release();
  EXPECT_EQ(events, (Names_t{"mouse:down", "mouse:up"})) << "released elsewhere: no click";
  events.clear();
  ImageAt("Cover", canvas->transform(), p, {100, 100});
  // The two results differ on purpose: the tap reports that the interface is in front, while the
  // collider still receives the whole sequence.
  EXPECT_FALSE(PointerInput::Tap("Box")) << "covered by the interface";
  EXPECT_EQ(events, (Names_t{"mouse:down", "mouse:up", "mouse:click"}));
}

TEST_F(EventSystemTest, TapsReportMissingAndCoveredObjects) {
  At<Clicks>("Button", {500, 250});
  EXPECT_FALSE(PointerInput::Tap("Canvas/Nothing"));
  EXPECT_TRUE(log.ContainsFragment("Canvas/Nothing"));
  // The popup spans 350 to 650 by 100 to 400 and hides the whole button. Events climb the popup's
  // own parents and do not fall through to what lies behind it, so the button hears nothing.
  ImageAt("Popup", MakeCanvas("Popups", 10)->transform(), {500, 250}, {300, 300});
  EXPECT_FALSE(PointerInput::Tap("Canvas/Button"));
  EXPECT_TRUE(events.empty()) << "the popup took the touch";
}

TEST_F(EventSystemTest, ButtonsNeedToBeInteractableAndAllowedByTheirGroups) {
  auto* button = At<Button>("Button", {500, 250});
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  button->SetInteractable(false);
  PointerInput::Tap("Canvas/Button");
  EXPECT_EQ(clicks, 0);
  button->SetInteractable(true);
  // The group sits on the canvas, above the button, whose own flag is on again by now. Either of
  // the two being off is enough to block the click.
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
  PointerInput::Tap("Canvas/Button");
  EXPECT_EQ(clicks, 0);
  group->SetInteractable(true);
  PointerInput::Tap("Canvas/Button");
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, SelectablesFollowThePointerAndTheSelection) {
  auto* button = At<HoldButton>("Button", {500, 250});
  using S = Selectable::SelectionState;
  PointerInput::Press({500, 250});
  EXPECT_EQ(button->currentSelectionState(), S::Pressed);
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), button->gameObject());
  PointerInput::Release();
  // After the release the button is still the selected object, so it goes to Selected and not back
  // to Normal; that takes a press somewhere else.
  EXPECT_EQ(button->currentSelectionState(), S::Selected);
  PointerInput::Tap(Vector2(10, 10));
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr) << "a press elsewhere deselects";
  EXPECT_EQ(button->currentSelectionState(), S::Normal);
  EXPECT_EQ(button->states.front(), S::Normal) << "evaluated when enabled";
}

TEST_F(EventSystemTest, AHeldButtonRepeatsAndClicksOnceOnRelease) {
  auto* button = At<HoldButton>("Button", {500, 250});
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  PointerInput::Hold("Canvas/Button", 0.75f);
  EXPECT_EQ(button->holds, 3) << "at 0.5, 0.6 and 0.7 s";
  EXPECT_EQ(clicks, 1);
  Engine::RunFor(1);
  EXPECT_EQ(button->holds, 3) << "stopped on release";
}

TEST_F(EventSystemTest, QuickSecondPressesCountAsDoubleClicks) {
  At<Clicks>("Button", {500, 250});
  PointerInput::Tap("Canvas/Button");
  PointerInput::Tap("Canvas/Button");
  // The first two taps follow each other directly. Half a second is long enough for the count to
  // start again at 1, so the third is a plain click.
  Engine::RunFor(0.5);
  PointerInput::Tap("Canvas/Button");
  std::vector<std::string> clicks;
  for (auto& e : events)
    if (e.find("click") != std::string::npos) clicks.push_back(e);
  EXPECT_EQ(clicks, (Names_t{"Button:click", "Button:click2", "Button:click"}));
}

TEST_F(EventSystemTest, TogglesFlipAndGroupsKeepOneOn) {
  auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
  auto* a = At<Toggle>("A", {200, 250});
  auto* b = At<Toggle>("B", {400, 250});
  std::vector<std::string> changes;
  // The listeners are attached before the toggles join the group, so the change made by the group
  // itself is recorded as well.
  a->onValueChanged().AddListener([&](bool on) { changes.push_back(std::string("A=") + (on ? "on" : "off")); });
  b->onValueChanged().AddListener([&](bool on) { changes.push_back(std::string("B=") + (on ? "on" : "off")); });
  a->SetGroup(group);
  b->SetGroup(group);
  Engine::Step();
  EXPECT_TRUE(a->isOn()) << "the group turned its first toggle on";
  PointerInput::Tap("Canvas/B");
  EXPECT_FALSE(a->isOn());
  EXPECT_TRUE(b->isOn());
  PointerInput::Tap("Canvas/B");
  EXPECT_TRUE(b->isOn()) << "the one that is on stays on";
  // The toggle that loses its place is told before the one that takes it. The last entry comes
  // from the second tap on B: its listeners are called again although it stays on.
  EXPECT_EQ(changes, (Names_t{"A=on", "A=off", "B=on", "B=on"}));
  auto* free = At<Toggle>("Free", {600, 250});
  PointerInput::Tap("Canvas/Free");
  PointerInput::Tap("Canvas/Free");
  EXPECT_FALSE(free->isOn());
}

struct PollsInput : Behaviour {
  std::vector<std::string> seen;
  void Update() override {
    if (Input::GetMouseButtonDown(0)) seen.push_back("down");
    // The count is tested first because touch 0 exists only while a finger is down.
    if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Moved) seen.push_back("moved");
    if (Input::GetMouseButtonUp(0)) seen.push_back("up");
  }
};

TEST_F(EventSystemTest, GameCodeCanPollThePointer) {
  auto* poll = GameObject::Create("Poll")->AddComponent<PollsInput>();
  Engine::Step();
  PointerInput::Press({10, 10});
  PointerInput::Move({30, 10});
  EXPECT_TRUE(Input::GetMouseButton(0));
  ExpectVec(Input::mousePosition(), {30, 10, 0});
  // The finger rests during this step, and a resting touch is not in the Moved phase, so no second
  // "moved" is recorded.
  Engine::Step();
  PointerInput::Release();
  EXPECT_EQ(poll->seen, (Names_t{"down", "moved", "up"}));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(EventSystemTest, ALabelIsTheButtonsChildText) {
  auto* button = At<Button>("Button", {500, 250});
  auto* label = RectTransform::Create<Text>("Label", button->transform());
  label->SetText("Buttons/SPIN");
  EXPECT_EQ(button->label(), "Buttons/SPIN");
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

TEST_F(EventSystemTest, EventTriggersRunTheirEntriesAndTakeTheEvents) {
  RectTransform* view = Rect("View", canvas->transform(), {500, 250}, {400, 200});
  view->gameObject()->AddComponent<Drags>();
  auto* trigger = ImageAt("Item", view, {200, 100}, {100, 100})->gameObject()->AddComponent<EventTrigger>();
  trigger->AddTrigger(EventTriggerType::PointerClick, [](BaseEventData&) { events.push_back("trigger:click"); });
  // There is an entry for the begin but none for the drags after it, and yet those do not reach
  // the view either.
  trigger->AddTrigger(EventTriggerType::BeginDrag, [](BaseEventData& e) {
    events.push_back("trigger:begin");
    // The callback gets the general event type; for pointer events the object behind it is a
    // PointerEventData, and a cast gives access to its fields.
    EXPECT_NE(dynamic_cast<PointerEventData*>(&e), nullptr);
  });
  PointerInput::Tap("Canvas/View/Item");
  // The view's component would record an "init" on a press. Its absence shows that the trigger
  // takes that event as well, though it has no entry for it.
  EXPECT_EQ(events, (Names_t{"trigger:click"}));
  events.clear();
  PointerInput::Drag("Canvas/View/Item", {50, 0});
  EXPECT_EQ(events, (Names_t{"trigger:begin"})) << "the trigger handles drags, so the view gets none";
}

}  // namespace
}  // namespace ui_test
