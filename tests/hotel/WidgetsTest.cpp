// The toasts, the fan-out menu and the small widgets.
#include <climits>
#include <memory>
#include <string>

#include "hotel/hud/BubbleButton.h"
#include "hotel/scene/HotelOverlays.h"
#include "hotel/widgets/AppearingButton.h"
#include "hotel/widgets/AppearingButtonsController.h"
#include "hotel/widgets/ButtonOpenUrl.h"
#include "hotel/widgets/LoadingView.h"
#include "hotel/widgets/NotificationController.h"
#include "hotel/widgets/PingPongComponent.h"
#include "hotel/widgets/PunchScalePop.h"
#include "hotel/widgets/RandomBackgroundGenerator.h"
#include "hotel/widgets/ScrollRectExtensions.h"
#include "platform/engine/app/Application.h"
#include "platform/ui/graphics/RawImage.h"
#include "tests/hotel/HotelTest.h"

namespace hotel_test {
namespace {

using UI::Notification::NotificationController;
using UI::Notification::NotificationItem;

// The hotel is running before each test, so signals reach the real toasts and overlays, while
// widgets without a place in the scene are built by the test itself. Times are played through with
// RunFor, and most checks sit just before and just after the moment something should change.
class WidgetsTest : public HotelTest {
 protected:
  void SetUp() override {
    HotelTest::SetUp();
    StartHotel();
  }
  NotificationController* Toasts() const { return Find("Canvas/Toasts/Notifications")->GetComponent<NotificationController>(); }
  std::vector<NotificationItem*> Shown() const {
    std::vector<NotificationItem*> toasts;
    // Only children that carry a NotificationItem are collected. A toast on its way out is still a
    // child, so it counts until it has been destroyed.
    for (engine::Transform* child : Toasts()->transform()->children())
      if (auto* toast = child->gameObject()->GetComponent<NotificationItem>()) toasts.push_back(toast);
    return toasts;
  }
};

// ---- toasts ----

TEST_F(WidgetsTest, AToastSlidesInStaysAndSlidesOutSideways) {
  NotificationController* toasts = Toasts();
  toasts->offset = {0, -100};
  // The controller's position is where a toast comes to rest. With the offset set above it starts
  // 100 below and has arrived after 0.3 seconds.
  const engine::Vector3 p = toasts->transform()->position();
  Fire(Signals::UpgradeSignal{});
  ASSERT_EQ(Shown().size(), 1u);
  NotificationItem* toast = Shown()[0];
  EXPECT_EQ(toast->text->text(), "Improved!");
  EXPECT_EQ(toast->transform()->position(), p + engine::Vector3(0, -100, 0));
  engine::Engine::RunFor(0.3);
  EXPECT_NEAR((toast->transform()->position() - p).magnitude(), 0, 0.01f);
  EXPECT_FLOAT_EQ(toast->group->alpha(), 1);
  // 3.1 seconds since the signal: the toast has begun to leave but still exists. At 3.4 seconds it
  // is gone.
  engine::Engine::RunFor(2.8);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_TRUE(toast->isHiding());
  engine::Engine::RunFor(0.3);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(WidgetsTest, ANewToastSendsThePreviousOneOut) {
  Fire(Signals::UpgradeSignal{});
  NotificationItem* first = Shown()[0];
  engine::Engine::RunFor(1);
  Fire(Signals::BonusReceivedSignal{});
  EXPECT_TRUE(first->isHiding());
  NotificationItem* second = Toasts()->current();
  EXPECT_EQ(second->text->text(), "Bonus received!");
  // The second toast has its own time, counted from its own signal: after 2.9 seconds it still
  // stays, after 3.1 it is leaving. The first one, already sent out early, does not shorten it.
  engine::Engine::RunFor(2.9);
  EXPECT_FALSE(second->isHiding());
  engine::Engine::RunFor(0.2);
  EXPECT_TRUE(second->isHiding());
}

TEST_F(WidgetsTest, ARoomLevelToastShowsTheGirlsIconOnceLoaded) {
  Signals::RoomSpeedUpdatedSignal speed;
  speed.IconId = 0;
  Fire(speed);
  NotificationItem* toast = Toasts()->current();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->text->text(), "The room works twice as fast!");
  // The text is there at once, but the icon is loaded separately and is shown only when it has
  // arrived.
  engine::Engine::RunFor(0.2);
  EXPECT_TRUE(toast->icon->gameObject()->activeSelf());
}

// ---- fan-out menu ----

class FanOutTest : public WidgetsTest {
 protected:
  // A menu button over two sliding items, one with a press effect.
  void Build() {
    // The press effect scales Item and the menu moves its child Slide, so the two movements can be
    // checked apart. All fields are set before the frame at the end, in which the components
    // start.
    auto* root = engine::ui::RectTransform::Create("Menu", overlay.get());
    auto* itemRect = engine::ui::RectTransform::Create("Item", root);
    item = itemRect->gameObject()->AddComponent<UI::AppearingItem>();
    auto* slide = engine::ui::RectTransform::Create("Slide", itemRect);
    item->appearingItems = {slide->gameObject()};
    item->offset = {0, 200, 0};
    bubble = itemRect->gameObject()->AddComponent<UI::BubbleButton>();
    auto* buttonRect = engine::ui::RectTransform::Create("Button", root);
    buttonRect->gameObject()->AddComponent<engine::ui::Image>();
    menuButton = buttonRect->gameObject()->AddComponent<engine::ui::Button>();
    menu = buttonRect->gameObject()->AddComponent<UI::Buttons::AppearingButtonsController>();
    menu->appearingItems = {item};
    auto* background = engine::ui::RectTransform::Create("Background", root);
    background->gameObject()->SetActive(false);
    menu->background = background->gameObject();
    menu->zoomCanvasGroup = root->gameObject()->AddComponent<engine::ui::CanvasGroup>();
    engine::Engine::Step();
  }
  UI::AppearingItem* item = nullptr;
  UI::BubbleButton* bubble = nullptr;
  engine::ui::Button* menuButton = nullptr;
  UI::Buttons::AppearingButtonsController* menu = nullptr;
};

TEST_F(FanOutTest, TheFirstClickSlidesTheItemsAway) {
  Build();
  engine::Transform* slide = item->appearingItems[0]->transform();
  // Slides are measured from where the item lay at the start: the first click takes it 200 up, the
  // second brings it back. 1.5 seconds is enough for either movement to finish.
  const engine::Vector3 home = slide->localPosition();
  menuButton->onClick().Invoke();
  EXPECT_TRUE(menu->isAppeared());
  EXPECT_TRUE(menu->background->activeSelf());
  // While the menu is open, the group it was given lets touches through.
  EXPECT_FALSE(menu->zoomCanvasGroup->blocksRaycasts());
  engine::Engine::RunFor(1.5);
  EXPECT_NEAR(slide->localPosition().y, home.y + 200, 0.01f);
  menuButton->onClick().Invoke();
  engine::Engine::RunFor(1.5);
  EXPECT_NEAR(slide->localPosition().y, home.y, 0.01f);
  EXPECT_FALSE(menu->background->activeSelf());
}

TEST_F(FanOutTest, ALocationSwitchClosesTheMenuAndIgnoresClicks) {
  Build();
  menuButton->onClick().Invoke();
  SwitchLocationSignal closing;
  closing.Close = true;
  Fire(closing);
  EXPECT_FALSE(menu->isAppeared());
  menuButton->onClick().Invoke();
  EXPECT_FALSE(menu->isAppeared());
  // A switch signal without Close lifts the block. Until then clicks are ignored, so the menu
  // cannot open in the middle of a switch.
  Fire(SwitchLocationSignal{});
  menuButton->onClick().Invoke();
  EXPECT_TRUE(menu->isAppeared());
}

TEST_F(FanOutTest, PressingTheClosedMenuSqueezesTheItems) {
  Build();
  engine::ui::PointerEventData event;
  // The menu is still closed, and the press reaches the items through the menu button: they shrink
  // to 0.8 and go back to full size after the release.
  menu->OnPointerDown(event);
  engine::Engine::RunFor(0.2);
  EXPECT_NEAR(bubble->transform()->localScale().x, 0.8f, 0.01f);
  menu->OnPointerUp(event);
  engine::Engine::RunFor(0.4);
  EXPECT_NEAR(bubble->transform()->localScale().x, 1.0f, 0.01f);
}

TEST_F(WidgetsTest, AnAppearingButtonAppearsOnItsFirstClick) {
  auto* root = engine::ui::RectTransform::Create("Group", overlay.get());
  auto* slide = engine::ui::RectTransform::Create("Slide", root);
  auto* buttonRect = engine::ui::RectTransform::Create("Toggle", root);
  buttonRect->gameObject()->AddComponent<engine::ui::Image>();
  auto* group = root->gameObject()->AddComponent<UI::Buttons::AppearingButton>();
  group->appearingItems = {slide->gameObject()};
  group->offset = {0, 200, 0};
  group->button = buttonRect->gameObject()->AddComponent<engine::ui::Button>();
  engine::Engine::Step();
  const engine::Vector3 home = slide->localPosition();
  group->button->onClick().Invoke();
  EXPECT_TRUE(group->isAppeared());
  // The opposite of the fan-out menu: the click puts the item at its offset of 200 at once, and
  // from there it slides home.
  EXPECT_NEAR(slide->localPosition().y, home.y + 200, 0.01f);  // starts from its offset
  engine::Engine::RunFor(1.5);
  EXPECT_NEAR(slide->localPosition().y, home.y, 0.01f);
  group->button->onClick().Invoke();
  EXPECT_FALSE(group->isAppeared());
}

// ---- small widgets ----

TEST_F(WidgetsTest, ThePurchaseOverlayNeedsTheNetworkAndOutlivesNoTrip) {
  UI::LoadingView* loading = Find("Canvas/Hud/Loading")->GetComponent<UI::LoadingView>();
  engine::Application::Identity offline = engine::Application::identity();
  // Only the reachability is changed in a copy of the current identity, so the other values stay
  // valid.
  offline.reachability = engine::NetworkReachability::NotReachable;
  engine::Application::SetIdentity(offline);
  Fire(Signals::IapStartedSignal{});
  EXPECT_FALSE(loading->isLoading());
  engine::Application::Identity online = offline;
  online.reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  engine::Application::SetIdentity(online);
  Fire(Signals::IapStartedSignal{});
  EXPECT_TRUE(loading->isLoading());
  EXPECT_TRUE(loading->background->activeSelf());
  // The overlay has no time limit of its own while the purchase runs; after 5 seconds it still
  // waits for the end signal.
  engine::Engine::RunFor(5);
  EXPECT_TRUE(loading->isLoading());
  Fire(Signals::IapEndedSignal{});
  EXPECT_FALSE(loading->background->activeSelf());

  Fire(Signals::IapStartedSignal{});
  // Leaving the application and coming back starts a countdown of about 3 seconds: the overlay is
  // still there after 2.9 and gone after 3.2, even if no end signal comes.
  engine::Application::SetPaused(true);
  engine::Application::SetPaused(false);
  engine::Engine::RunFor(2.9);
  EXPECT_TRUE(loading->isLoading());
  engine::Engine::RunFor(0.3);
  EXPECT_FALSE(loading->isLoading());
}

TEST_F(WidgetsTest, PunchScalePopReturnsToItsScale) {
  auto* go = engine::GameObject::Create("Pop");
  auto* pop = go->AddComponent<UI::PunchScalePop>();
  engine::Engine::Step();
  pop->Play();
  // Looks in the middle of the movement, where the scale must differ from 1. At 0.5 seconds it has
  // to be back, or repeated plays would change the size for good.
  engine::Engine::RunFor(0.2);
  EXPECT_NE(go->transform()->localScale().x, 1.0f);
  engine::Engine::RunFor(0.3);
  EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 0.001f);
}

TEST_F(WidgetsTest, PingPongGoesBackAndForth) {
  auto* a = engine::GameObject::Create("A");
  a->transform()->SetPosition({0, 0, 0});
  auto* b = engine::GameObject::Create("B");
  b->transform()->SetPosition({10, 0, 0});
  auto* mover = engine::GameObject::Create("Mover");
  auto* pingPong = mover->AddComponent<UI::PingPongComponent>();
  pingPong->movePoint1 = a->transform();
  pingPong->movePoint2 = b->transform();
  pingPong->duration = 1;
  engine::Engine::Step();
  // One second is one way, so the mover is at 10, then 0, then 10 again. Frames need not fall
  // exactly on the turn, hence the margin of 0.2.
  engine::Engine::RunFor(1);
  EXPECT_NEAR(mover->transform()->position().x, 10, 0.2f);
  engine::Engine::RunFor(1);
  EXPECT_NEAR(mover->transform()->position().x, 0, 0.2f);
  engine::Engine::RunFor(1);
  EXPECT_NEAR(mover->transform()->position().x, 10, 0.2f);
}

TEST_F(WidgetsTest, ARandomBackgroundIsOneOfItsTextures) {
  auto* go = engine::GameObject::Create("Background");
  auto* image = go->AddComponent<engine::ui::RawImage>();
  image->SetTexture("Keep");
  auto* empty = go->AddComponent<UI::RandomBackgroundGenerator>();
  (void)empty;
  // With no textures to choose from, the image must keep the one it has.
  engine::Engine::Step();
  EXPECT_EQ(image->texture(), "Keep");

  auto* other = engine::GameObject::Create("Other");
  auto* otherImage = other->AddComponent<engine::ui::RawImage>();
  engine::Object::DontDestroyOnLoad(other);
  // The object is inactive while the component is added, so the choice is made only when it is
  // switched on, after the textures have been set.
  other->SetActive(false);
  auto* generator = other->AddComponent<UI::RandomBackgroundGenerator>();
  generator->textures = {"One", "Two"};
  other->SetActive(true);
  // The choice is random, so either texture is right.
  EXPECT_TRUE(otherImage->texture() == "One" || otherImage->texture() == "Two");
}

TEST_F(WidgetsTest, TheUrlButtonOpensItsAddress) {
  auto* rect = engine::ui::RectTransform::Create("Link", overlay.get());
  // Kept inactive until the address is set. The test never assigns the link's button: the
  // component finds the one on its own object when it is switched on.
  rect->gameObject()->SetActive(false);
  rect->gameObject()->AddComponent<engine::ui::Button>();
  auto* link = rect->gameObject()->AddComponent<ButtonOpenUrl>();
  link->url = "https://example.org/terms";
  rect->gameObject()->SetActive(true);
  link->button->onClick().Invoke();
  EXPECT_EQ(engine::Application::openedUrls().back(), "https://example.org/terms");
}

TEST_F(WidgetsTest, TheSnapPositionBringsTheChildIntoView) {
  auto* root = engine::ui::RectTransform::Create("Scroll", overlay.get());
  auto* scroll = root->gameObject()->AddComponent<engine::ui::ScrollRect>();
  auto* viewport = engine::ui::RectTransform::Create("Viewport", root);
  viewport->SetLocalPosition({5, 7, 0});
  scroll->SetViewport(viewport);
  auto* child = engine::ui::RectTransform::Create("Child", viewport);
  child->SetLocalPosition({100, -40, 0});
  // The result is the negated sum of the viewport's and the child's local positions: -(5 + 100) =
  // -105 and -(7 - 40) = 33.
  const engine::Vector2 snap = UI::ScrollRectExtensions::GetSnapToPositionToBringChildIntoView(scroll, child);
  EXPECT_FLOAT_EQ(snap.x, -105);
  EXPECT_FLOAT_EQ(snap.y, 33);
}

}  // namespace
}  // namespace hotel_test
