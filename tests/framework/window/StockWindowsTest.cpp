/*
 * Opens the framework's ready-made windows through the manager and checks what each does with its
 * arguments, its buttons and the signals it listens to. The fixture registers the templates first,
 * and each test then opens a window by key, acts on it by tap, direct call, signal or pause, and
 * runs the clock until it should be gone. The warning and privacy windows stay open during a
 * pop-out, so their effects are checked both before and after that wait. The loading view closes
 * at once on a signal or its close button, and after a delay on a pause.
 */
#include <gtest/gtest.h>

#include <any>

#include "framework/signals/catalogue/Signals.h"
#include "framework/ui/window/WindowsList.h"
#include "framework/ui/windows/FrameworkWindowTemplates.h"
#include "framework/ui/windows/LoadingViewWindow.h"
#include "framework/ui/windows/WarningPopUp.h"
#include "framework/ui/windows/Window.h"
#include "platform/engine/app/Application.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/events/KeyboardInput.h"
#include "platform/ui/events/PointerInput.h"
#include "tests/framework/window/WindowTest.h"

namespace window_test {
namespace {

using engine::ui::PointerInput;
using Events = std::vector<std::string>;

class StockWindowsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    GameCore::UI::RegisterFrameworkWindowTemplates();
  }

  // Gives null for a path that does not exist, so a test can assert on it instead of crashing.
  static engine::GameObject* Child(const UIWindow* window, std::string_view path) {
    engine::Transform* t = window->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  // Returns a marker instead of an empty string when the object or its text is missing, which
  // keeps a wrong path apart from a label that is really empty.
  static std::string TextAt(const UIWindow* window, std::string_view path) {
    engine::GameObject* go = Child(window, path);
    auto* text = go ? go->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
};

TEST_F(StockWindowsTest, EveryKeyWithARegisteredTemplateOpensItsWindow) {
  int tried = 0;
  for (const char* key : WindowsList::AllKeys) {
    // Keys without a template are passed over, and the count below keeps the test from succeeding
    // when nearly all of them are.
    if (!engine::Resources::HasPrefab(WindowsManager::WindowPath(key))) continue;
    ++tried;
    UIWindow* window = OpenAndWait(key);
    ASSERT_NE(window, nullptr) << key;
    EXPECT_EQ(window->windowKey, key) << "the template's key is the key it is opened with";
    EXPECT_NE(window->rectTransform(), nullptr) << key;
    EXPECT_EQ(events.back(), std::string("opened:") + key);
    manager->Close(key);
    // A closed window's object is only gone after a frame. Waiting here lets the child count reach
    // 0 and gives the next key an empty manager.
    engine::Engine::RunFrames(1);
    EXPECT_EQ(manager->transform()->childCount(), 0) << key;
  }
  EXPECT_GE(tried, 3);
}

TEST_F(StockWindowsTest, TheWarningPopUpShowsItsArgumentsAndClosesThroughOk) {
  auto* popup = OpenAndWait<WarningPopUp>(WindowsList::WarningPopup,
                                          {std::string("Careful"), std::string("Something happened")});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->back->tittleLbl->text(), "Careful");
  EXPECT_EQ(popup->infoText->text(), "Something happened");
  // Only two arguments were given, so there is no close action and nothing is attached to the
  // event.
  EXPECT_FALSE(popup->OnCloseWindow.HasHandlers());
  // Lets the pop-in end before the tap, so the button is at its full size and place.
  engine::Engine::RunFor(0.3);
  EXPECT_TRUE(PointerInput::Tap(Child(popup, "Back/Panel/OkButton")));
  EXPECT_EQ(Child(popup, "Back/Panel/OkButton")->GetComponent<engine::ui::Button>()->label(), "OK");
  engine::Engine::RunFor(0.25);
  EXPECT_FALSE(manager->IsOpen(WindowsList::WarningPopup));
}

TEST_F(StockWindowsTest, TheWarningPopUpUsesEachArgumentOnlyWhenItHasItsType) {
  // Read through the localization manager, so the expected title follows whatever language is
  // active.
  const std::string templateTitle = engine::LocalizationManager::GetTranslation("UIMetaHeads/WARNING");
  struct Case {
    WindowArgs args;
    std::string title, text;
    int closeActions;
  };
  int closed = 0;
  const engine::Action<> onClose = [&] { ++closed; };
  // Each position is judged by itself. With 42 and "text" the title stays the template's but the
  // text is used; with "title", 5 and an action the text stays empty but the action still runs
  // once.
  const std::vector<Case> cases = {
      {{}, templateTitle, "", 0},
      {{42, std::string("text")}, templateTitle, "text", 0},
      {{std::string("title")}, "title", "", 0},
      {{std::string("title"), 5, onClose}, "title", "", 1},
      {{std::string("t"), std::string("x"), std::string("not an action")}, "t", "x", 0},
      {{std::string("t"), std::string("x"), onClose}, "t", "x", 1},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // The cases share one counter through onClose, so it starts again from 0 for each.
    closed = 0;
    auto* popup = OpenAndWait<WarningPopUp>(WindowsList::WarningPopup, c.args);
    ASSERT_NE(popup, nullptr) << i;
    EXPECT_EQ(popup->back->tittleLbl->text(), c.title) << i;
    EXPECT_EQ(popup->infoText->text(), c.text) << i;
    popup->OnOkClick();
    EXPECT_EQ(closed, 0) << "the close action waits for the pop-out " << i;
    // Long enough for the pop-out to end, when the action runs and the key is freed for the next
    // case to open it again.
    engine::Engine::RunFor(0.25);
    EXPECT_EQ(closed, c.closeActions) << i;
    EXPECT_FALSE(manager->IsOpen(WindowsList::WarningPopup)) << i;
  }
}

TEST_F(StockWindowsTest, TheWindowRunsItsActionAtOnceAndOnlyOnce) {
  int accepted = 0;
  auto* window = OpenAndWait<Window>(WindowsList::PrivacyPolicyWindow, {engine::Action<>([&] { ++accepted; })});
  ASSERT_NE(window, nullptr);
  engine::Engine::RunFor(0.3);
  EXPECT_EQ(TextAt(window, "Back/Panel/Title"), "Privacy policy");
  engine::GameObject* accept = Child(window, "Back/Panel/AcceptButton");
  ASSERT_NE(accept, nullptr);
  // Back must not begin a pop-out, and the 0.3 s that follow would be enough for one to finish and
  // close the window.
  engine::ui::KeyboardInput::Back();
  engine::Engine::RunFor(0.3);
  EXPECT_TRUE(manager->IsOpen(WindowsList::PrivacyPolicyWindow)) << "the policy is accepted, not left with Back";
  EXPECT_EQ(accept->GetComponent<engine::ui::Button>()->label(), "Accept");
  EXPECT_TRUE(PointerInput::Tap(accept));
  // Unlike the warning's close action, this one runs inside the tap itself, while the window is
  // still open.
  EXPECT_EQ(accepted, 1) << "before the pop-out has finished";
  EXPECT_TRUE(manager->IsOpen(WindowsList::PrivacyPolicyWindow));
  // The result of the tap is ignored, since only the unchanged count matters.
  PointerInput::Tap(accept);
  EXPECT_EQ(accepted, 1) << "a second tap while closing does nothing";
  engine::Engine::RunFor(0.25);
  EXPECT_FALSE(manager->IsOpen(WindowsList::PrivacyPolicyWindow));
  EXPECT_EQ(events, (Events{"opened:PrivacyPolicyWindow", "closed:PrivacyPolicyWindow"}));
  // A second Close during the pop-out would log a missing key, so its absence shows that the
  // second tap never reached the manager.
  EXPECT_FALSE(log.ContainsFragment("was not present"));
}

TEST_F(StockWindowsTest, AWindowWithoutAnActionJustCloses) {
  // No argument and an argument of the wrong type must come to the same thing: an empty action,
  // and a close that still works.
  for (WindowArgs args : {WindowArgs{}, WindowArgs{std::string("not an action")}}) {
    auto* window = OpenAndWait<Window>(WindowsList::PrivacyPolicyWindow, args);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->onCloseClicked);
    window->OnCloseClicked();
    engine::Engine::RunFor(0.25);
    EXPECT_FALSE(manager->IsOpen(WindowsList::PrivacyPolicyWindow));
  }
}

TEST_F(StockWindowsTest, TheLoadingViewClosesOnTheEndOfAPurchase) {
  auto* loading = OpenAndWait<LoadingViewWindow>(WindowsList::LoadingViewWindow);
  ASSERT_NE(loading, nullptr);
  // The window needs its first frames to start before it turns its icon and hears the signal.
  engine::Engine::RunFrames(2);
  const engine::Quaternion before = loading->loadingIcon->transform()->localRotation();
  engine::Engine::RunFrames(5);
  EXPECT_NE(loading->loadingIcon->transform()->localRotation(), before) << "the spinner turns";
  // No frame runs between the signal and the check, so the window must close inside Fire, without
  // a pop-out.
  bus->Fire(Signals::IapEndedSignal{});
  EXPECT_FALSE(manager->IsOpen(WindowsList::LoadingViewWindow));
  bus->Fire(Signals::IapEndedSignal{});  // heard no more
  EXPECT_EQ(events, (Events{"opened:LoadingViewWindow", "closed:LoadingViewWindow"}));
}

TEST_F(StockWindowsTest, TheLoadingViewClosesThreeSecondsAfterAPauseOrAResume) {
  // Pausing comes first, so the second pass is a real resume and the application is left running
  // at the end.
  for (bool pause : {true, false}) {
    auto* loading = OpenAndWait<LoadingViewWindow>(WindowsList::LoadingViewWindow);
    ASSERT_NE(loading, nullptr);
    engine::Engine::RunFrames(2);
    engine::Application::SetPaused(pause);
    EXPECT_TRUE(log.Contains(std::string("[OnApplicationPause] pauseStatus = ") + (pause ? "True" : "False")));
    // The checks at 2.9 s and 3.1 s enclose the three-second delay without depending on the exact
    // frame.
    engine::Engine::RunFor(2.9);
    EXPECT_TRUE(manager->IsOpen(WindowsList::LoadingViewWindow)) << pause;
    engine::Engine::RunFor(0.2);
    EXPECT_FALSE(manager->IsOpen(WindowsList::LoadingViewWindow)) << pause;
    // Lets the closed window be destroyed before the next pass opens the same key.
    engine::Engine::RunFrames(1);
  }
  EXPECT_FALSE(log.ContainsFragment("was not present"));
}

TEST_F(StockWindowsTest, TheLoadingViewLeavesTheBusHoweverItWasClosed) {
  auto* loading = OpenAndWait<LoadingViewWindow>(WindowsList::LoadingViewWindow);
  ASSERT_NE(loading, nullptr);
  engine::Engine::RunFrames(2);
  // The pointer is read again after the last handler has gone, so the bus must keep the table for
  // this type even when it is empty.
  const auto* table = bus->TableOf(typeid(Signals::IapEndedSignal));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->size(), 1u);
  manager->Close(WindowsList::LoadingViewWindow);  // not through the window
  // Closed from outside, the window leaves the bus by the time its object is destroyed, hence the
  // frame before counting.
  engine::Engine::RunFrames(1);
  EXPECT_EQ(table->size(), 0u);

  // Through its bar's close button.
  loading = OpenAndWait<LoadingViewWindow>(WindowsList::LoadingViewWindow);
  engine::Engine::RunFrames(2);
  EXPECT_EQ(table->size(), 1u);
  // Closed by its own button, it has left the bus already when the tap returns, so no frame is
  // needed here.
  EXPECT_TRUE(PointerInput::Tap(loading->transform()->Find("Back/CloseButton")->gameObject()));
  EXPECT_FALSE(manager->IsOpen(WindowsList::LoadingViewWindow));
  EXPECT_EQ(table->size(), 0u);
}

TEST_F(StockWindowsTest, TheLoadingViewShowsTheLoadingTerm) {
  auto* loading = OpenAndWait<LoadingViewWindow>(WindowsList::LoadingViewWindow);
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(TextAt(loading, "Back/Text"), engine::LocalizationManager::GetTranslation("Buttons/LOADING"));
}

TEST_F(StockWindowsTest, AWindowOnTopCoversTheButtonsOfTheOnesBelow) {
  auto* popup = OpenAndWait<WarningPopUp>(WindowsList::WarningPopup, {std::string("t"), std::string("x")});
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(OpenAndWait(WindowsList::PrivacyPolicyWindow), nullptr);
  // Lets the pop-ins finish, so that the privacy window's backdrop is in place to take the tap.
  engine::Engine::RunFor(0.3);
  EXPECT_FALSE(PointerInput::Tap(popup->transform()->Find("Back/Panel/OkButton")->gameObject()));
  // A tap that had reached OK would close the popup only after its pop-out, so the test waits that
  // long before checking.
  engine::Engine::RunFor(0.3);
  EXPECT_TRUE(manager->IsOpen(WindowsList::WarningPopup)) << "the tap landed on the privacy window's backdrop";
}

}  // namespace
}  // namespace window_test
