// The named layers of a scene's overlay canvas, and the windows that open on
// a layer of their own.
#include <gtest/gtest.h>

#include "framework/ui/layers/SceneLayers.h"
#include "platform/ui/events/PointerInput.h"
#include "tests/framework/window/WindowTest.h"

namespace window_test {
namespace {

using GameCore::UI::SceneLayer;
using GameCore::UI::SceneLayers;

// Keeps the order of the children, so comparing the list also checks which layer is drawn over
// which.
std::vector<std::string> ChildNames(const engine::Transform* parent) {
  std::vector<std::string> names;
  for (const engine::Transform* child : parent->children()) names.push_back(child->gameObject()->name());
  return names;
}

// A window with one button in its middle that counts its clicks.
class ButtonWindow : public UIWindow {
 public:
  // Set by the template, so that a test can tap the button without searching for it.
  engine::Ref<engine::ui::Button> button;
  int clicks = 0;
};

// Registers two templates that differ only in their layer, so where each one opens shows the
// effect of that field alone.
class SceneLayersTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    for (auto [key, layer] : {std::pair{"Boxed", SceneLayer::Windows}, std::pair{"Message", SceneLayer::Popups}}) {
      // Key and layer are captured by value because the builder runs when a window is opened, long
      // after this loop has ended.
      engine::Resources::RegisterPrefab(WindowsManager::WindowPath(key), [key, layer] {
        auto* window = WindowTemplate::CreateRoot<ButtonWindow>(key);
        window->layer = layer;
        window->button = WindowTemplate::CreateButtonWithText("Button", window->transform(), "OK", {0, 0}, {200, 100},
                                                              engine::Action<>::Owned(window, [window] { ++window->clicks; }));
        return window->gameObject();
      });
    }
  }
  // A canvas whose window manager sits on its windows' layer.
  WindowsManager* LayeredManager() {
    // A second canvas beside the fixture's own, whose manager has no layers and serves the
    // fallback test.
    auto* layered = engine::ui::RectTransform::Create<engine::ui::Canvas>("Layered");
    layers = SceneLayers::Of(layered->rectTransform());
    return layers->Get(SceneLayer::Windows)->gameObject()->AddComponent<WindowsManager>();
  }
  // A full-screen picture on the layer of the waiting ring, which takes every touch there.
  void BlockOnRingLayer() {
    auto* blocker = engine::ui::RectTransform::Create("Blocker", layers->Get(SceneLayer::ConnectionRing));
    WindowTemplate::Stretch(blocker);
    blocker->gameObject()->AddComponent<engine::ui::Image>();
  }

  // Null until LayeredManager has run, so it must be called before BlockOnRingLayer or any use of
  // the layers.
  SceneLayers* layers = nullptr;
};

TEST_F(SceneLayersTest, TheLayersAreMadeOnceInTheirOrderAfterWhatWasThereBefore) {
  auto* layered = engine::ui::RectTransform::Create<engine::ui::Canvas>("Layered");
  // Added before the layers exist, to show that they are appended after existing children and
  // leave them in place.
  engine::ui::RectTransform::Create("Early", layered->transform());
  SceneLayers* made = SceneLayers::Of(layered->rectTransform());
  ASSERT_NE(made, nullptr);
  // A second call on the same canvas returns the same object. The child list below would show
  // duplicates if the layers were built again.
  EXPECT_EQ(SceneLayers::Of(layered->rectTransform()), made);
  EXPECT_EQ(ChildNames(layered->transform()),
            (std::vector<std::string>{"Early", "Hud", "Windows", "ConnectionUI", "Popups", "Toasts", "Debug"}));
  // Ties the enum, the names and the created objects together for each entry of Order.
  for (SceneLayer layer : SceneLayers::Order) {
    engine::ui::RectTransform* rect = made->Get(layer);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->gameObject()->name(), SceneLayers::NameOf(layer));
    EXPECT_EQ(rect->parent(), layered->transform());
    EXPECT_EQ(rect->rect().width, layered->rectTransform()->rect().width) << "each layer fills the canvas";
  }
}

// The ring's layer lies between Windows and Popups, so one blocker there must let a popup's button
// through and stop a window's button.
TEST_F(SceneLayersTest, APopupOpensOverTheRingWhichCoversOnlyTheWindowsBeneathIt) {
  WindowsManager* windows = LayeredManager();
  BlockOnRingLayer();
  auto* boxed = dynamic_cast<ButtonWindow*>(OpenAndWaitOn(windows, "Boxed"));
  auto* message = dynamic_cast<ButtonWindow*>(OpenAndWaitOn(windows, "Message"));
  ASSERT_NE(boxed, nullptr);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(boxed->transform()->parent(), layers->Get(SceneLayer::Windows));
  EXPECT_EQ(message->transform()->parent(), layers->Get(SceneLayer::Popups));

  EXPECT_TRUE(engine::ui::PointerInput::Tap(message->button->gameObject()));
  EXPECT_EQ(message->clicks, 1);
  // The popup has to be gone before the next tap. Otherwise the popup, not the ring, could be what
  // keeps the tap from the boxed button.
  windows->Close("Message");
  engine::Engine::RunFrames(1);
  EXPECT_FALSE(engine::ui::PointerInput::Tap(boxed->button->gameObject())) << "the ring lies over the windows";
  EXPECT_EQ(boxed->clicks, 0);
}

// The same template still asks for the popup layer, but this manager's canvas has none, so the
// window falls back to being the manager's own child.
TEST_F(SceneLayersTest, WithoutLayersAPopupStaysWithTheManager) {
  auto* message = dynamic_cast<ButtonWindow*>(OpenAndWait("Message"));
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->transform()->parent(), manager->transform());
}

}  // namespace
}  // namespace window_test
