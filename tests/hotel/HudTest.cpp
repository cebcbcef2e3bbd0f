// The HUD's buttons, the window queued for its start, the new-location
// notice, the side panel, and the sliding and small HUD widgets.
#include "tests/hotel/HotelTest.h"

#include <any>
#include <cmath>

#include "hotel/hud/AnimatedLayoutGroup.h"
#include "hotel/hud/AppearingPanel.h"
#include "hotel/hud/AspectBasePosition.h"
#include "hotel/hud/BubbleButton.h"
#include "hotel/hud/MainUIManager.h"
#include "hotel/hud/TempUiManager.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"

namespace hotel_test {
namespace {

using UI::MainUIManager;

class HudTest : public HotelTest {
 protected:
  void SetUp() override {
    HotelTest::SetUp();
    StartHotel();
    engine::Engine::RunFor(2);  // the panels have slid in
    // Points at the HUD of the scene loaded here. Tests that load "Main" again must not use it
    // afterwards; they check `windows` and `storage`, which outlive the scene.
    hud = parts.mainUi.get();
  }
  // The tap's result is dropped, because tests also press buttons that are meant not to react;
  // they look at the windows and signals instead.
  void Press(const engine::Ref<engine::ui::Button>& button) { engine::ui::PointerInput::Tap(button->gameObject()); }
  // A full switch is two calls: `close` true when the curtains start to close and false when the
  // switch is finished. Locations count from 0, so location 1 holds rooms 10 to 18.
  void Switch(bool close, int location) {
    SwitchLocationSignal signal;
    signal.Close = close;
    signal.Location = location;
    Fire(signal);
  }

  MainUIManager* hud = nullptr;
};

TEST_F(HudTest, EveryButtonOpensItsWindowByKey) {
  const struct {
    // A pointer to member lets a row name the HUD's field itself, so the loop reads the button
    // from the live HUD.
    engine::Ref<engine::ui::Button> MainUIManager::*button;
    const char* key;
  } table[] = {{&MainUIManager::shopButton, "ShopWindow"},
               {&MainUIManager::settingsButton, "SettingsWindow"},
               {&MainUIManager::collectionButton, "WindowCollection"},
               {&MainUIManager::spinButton, "WheelWindow"},
               {&MainUIManager::dailyRewardButton, "DailyRewardWindow"},
               {&MainUIManager::inviteButton, "InviteFriendWindow"},
               {&MainUIManager::heartsInfoButton, "HeartsInfoWindow"},
               {&MainUIManager::cardGameButton, "CardGameWindow"},
               {&MainUIManager::flirtGameButton, "QuizGameWindow"},
               {&MainUIManager::slotSelectButton, "SlotSelectWindow"}};
  for (const auto& row : table) {
    // Emptied for every row, so the check below sees the window of this press and nothing older.
    windows->opened.clear();
    ASSERT_TRUE(engine::ui::PointerInput::Tap((hud->*row.button)->gameObject())) << row.key;
    ASSERT_EQ(windows->Keys(), (std::vector<std::string>{row.key}));
    EXPECT_TRUE(windows->opened[0].second.empty()) << row.key;
  }
  // The jewels button opens the shop on its crystals page.
  windows->opened.clear();
  Press(hud->jewelsPurchaseButton);
  ASSERT_EQ(windows->Keys(), (std::vector<std::string>{"ShopWindow"}));
  ASSERT_EQ(windows->opened[0].second.size(), 1u);
  // The page travels as an int inside std::any; any_cast throws if the HUD ever sends it as
  // another type.
  EXPECT_EQ(std::any_cast<int>(windows->opened[0].second[0]), 4);
}

TEST_F(HudTest, DuringAnInspectionNoButtonReacts) {
  Recorder<Signals::UpgradeModeSignal> modes(*bus);
  FireInspection(true);
  EXPECT_FALSE(hud->IsActive());
  // The upgrade button is in the list too: its press must send no signal, which the count of 0
  // below checks.
  for (const auto& button : {hud->shopButton, hud->spinButton, hud->jewelsPurchaseButton, hud->upgradeModeButton})
    Press(button);
  EXPECT_TRUE(windows->opened.empty());
  EXPECT_EQ(modes.count(), 0u);
  FireInspection(false);
  // Ending the inspection is enough to bring the buttons back, with no frame in between.
  Press(hud->upgradeModeButton);
  EXPECT_EQ(modes.count(), 1u);
  Press(hud->spinButton);
  EXPECT_EQ(windows->Keys(), (std::vector<std::string>{"WheelWindow"}));
}

TEST_F(HudTest, UpgradeModeLocksTheShopAndGamesButNotTheRest) {
  Recorder<Signals::UpgradeModeSignal> modes(*bus);
  Press(hud->upgradeModeButton);
  ASSERT_EQ(modes.count(), 1u);
  EXPECT_TRUE(modes.fired[0].UpgradeMode);
  EXPECT_TRUE(hud->UpgradeMode());
  // The sprite is compared by pointer: the button has to show the very icon the HUD holds for the
  // mode.
  EXPECT_EQ(hud->upgradeModeButtonImage->sprite(), hud->upgradeModeOnIcon.get());
  for (const auto& button : {hud->shopButton, hud->settingsButton, hud->collectionButton, hud->cardGameButton,
                             hud->flirtGameButton}) {
    // Locked buttons are switched off, not just ignored, so the player can see it; the press then
    // confirms that no window opens.
    EXPECT_FALSE(button->interactable());
    Press(button);
  }
  EXPECT_TRUE(windows->opened.empty());
  // These six stay usable. "ShopWindow" is in the expected list through the jewels button,
  // although the shop's own button is locked.
  for (const auto& button : {hud->spinButton, hud->dailyRewardButton, hud->inviteButton, hud->heartsInfoButton,
                             hud->jewelsPurchaseButton, hud->slotSelectButton})
    Press(button);
  EXPECT_EQ(windows->Keys(), (std::vector<std::string>{"WheelWindow", "DailyRewardWindow", "InviteFriendWindow",
                                                       "HeartsInfoWindow", "ShopWindow", "SlotSelectWindow"}));
  // The same button leaves the mode: the second signal carries false, and the shop button and the
  // icon go back.
  Press(hud->upgradeModeButton);
  ASSERT_EQ(modes.count(), 2u);
  EXPECT_FALSE(modes.fired[1].UpgradeMode);
  EXPECT_TRUE(hud->shopButton->interactable());
  EXPECT_EQ(hud->upgradeModeButtonImage->sprite(), hud->upgradeModeOffIcon.get());
}

TEST_F(HudTest, TheFirstFinishedSwitchToAnUnopenedLocationShowsTheNoticeOnce) {
  Switch(true, 1);
  // The HUD is blocked from the closing signal until the finishing one, so a press in between is
  // lost and not kept for later.
  EXPECT_FALSE(hud->IsActive());
  Press(hud->spinButton);
  EXPECT_TRUE(windows->opened.empty()) << "no presses while the curtains close";
  Switch(false, 1);
  EXPECT_TRUE(hud->IsActive());
  // No room of location 1 has been opened, and the switch has finished; both are needed for the
  // notice.
  EXPECT_EQ(windows->Keys(), (std::vector<std::string>{"NewHotelWindow"}));
  bool shown = false;
  // TryGetData must report that the key exists and hand out true. `shown` starts as false, so a
  // missing key cannot pass for a set one.
  EXPECT_TRUE(storage->TryGetData("WasNewHotelWindowShown", shown));
  EXPECT_TRUE(shown);
  // The next switch closes it; no later switch opens it again.
  Switch(true, 0);
  // The notice closes as soon as the next switch begins, before its curtains are done.
  EXPECT_EQ(windows->closed, (std::vector<std::string>{"NewHotelWindow"}));
  Switch(false, 0);
  Switch(true, 2);
  Switch(false, 2);
  EXPECT_EQ(windows->Keys().size(), 1u);

  // Nor after a restart: the stored flag is read when the HUD starts.
  engine::SceneManager::RegisterScene("Other", [] {});
  engine::SceneManager::LoadScene("Other");
  engine::Engine::Step();
  // Builds a second HUD over the same store and recorder. The list is not cleared, so a size of 1
  // covers the old HUD and the new one together.
  LoadMain();
  engine::Engine::Step();
  Switch(true, 2);
  Switch(false, 2);
  EXPECT_EQ(windows->Keys().size(), 1u);
}

TEST_F(HudTest, ASwitchToALocationWithARoomEverOpenedShowsNoNotice) {
  RoomOf(12)->Upgrade(true, 1);
  // Room 12 lies in location 1 and is closed again by the reset, yet still counts as opened once.
  // The check must not go by the room's present level.
  RoomOf(12)->Reset();
  Switch(true, 1);
  Switch(false, 1);
  EXPECT_TRUE(windows->opened.empty());
  bool shown = false;
  EXPECT_TRUE(storage->TryGetData("WasNewHotelWindowShown", shown));
  // The flag is stored although no window was shown, so the notice is used up and cannot come at a
  // later switch either.
  EXPECT_TRUE(shown);
}

TEST_F(HudTest, AWindowQueuedByAnotherSceneOpensOnceWhenTheHudStarts) {
  // A static field, so it outlives the scene that sets it. The HUD of this test has already
  // started and does not read it; the next one does.
  MainUIManager::WindowOnStart = "SlotSelectWindow";
  engine::SceneManager::RegisterScene("SlotsMinigame", [] {});
  engine::SceneManager::LoadScene("SlotsMinigame");
  engine::Engine::Step();
  LoadMain();
  engine::Engine::Step();
  ASSERT_EQ(windows->Keys(), (std::vector<std::string>{"SlotSelectWindow"}));
  EXPECT_TRUE(windows->opened[0].second.empty());
  // The starting HUD clears the field when it opens the window, which is why the second load of
  // "Main" below opens nothing.
  EXPECT_TRUE(MainUIManager::WindowOnStart.empty());
  LoadMain();
  engine::Engine::Step();
  EXPECT_EQ(windows->Keys().size(), 1u);
  // An engine reset forgets a queued window.
  MainUIManager::WindowOnStart = "SlotSelectWindow";
  engine::Engine::Reset();
  EXPECT_TRUE(MainUIManager::WindowOnStart.empty());
}

TEST_F(HudTest, WithoutAWindowManagerTheButtonsDoNothing) {
  // Removed after the HUD has started. The recorder itself lives on in the fixture, so a HUD that
  // still held on to it would leave an entry here.
  ManagersHolder::RemoveManager(windows.get());
  Press(hud->shopButton);
  Switch(true, 1);
  Switch(false, 1);
  EXPECT_TRUE(windows->opened.empty());
}

// ---- the panels that slide away ----

TEST_F(HudTest, PanelsSlideAwayForZoomUpgradeModeInspectionsAndTheirWindows) {
  UI::AppearingPanel* left = parts.leftPanel.get();
  UI::AppearingPanel* bottom = parts.bottomPanel.get();
  auto at = [](const engine::Ref<engine::GameObject>& item) { return item->transform()->localPosition(); };
  // The resting place is taken from the panel, so the checks below speak of shifts and do not
  // depend on the layout.
  const engine::Vector3 shop = left->DefaultPositions()[0];
  EXPECT_EQ(at(left->appearingItems[0]), shop);

  Signals::ZoomClickedSignal zoom;
  zoom.Zoom = true;
  Fire(zoom);
  // Long enough for the last item too, since the items of a panel start one after another.
  engine::Engine::RunFor(2.5);
  // The left panel leaves by 400 to the left, each item measured from its own resting place.
  for (size_t i = 0; i < left->appearingItems.size(); ++i)
    EXPECT_NEAR(at(left->appearingItems[i]).x, left->DefaultPositions()[i].x - 400, 0.01f) << i;
  zoom.Zoom = false;
  Fire(zoom);
  engine::Engine::RunFor(2.5);
  EXPECT_NEAR(at(left->appearingItems[0]).x, shop.x, 0.01f);

  // Upgrade mode leaves the upgrade button and the location buttons in place.
  FireUpgradeMode(true);
  engine::Engine::RunFor(2.5);
  EXPECT_NEAR(at(left->appearingItems[0]).x, shop.x - 400, 0.01f);
  // Compared exactly and not with a tolerance: these items must not move at all.
  for (size_t i = 0; i < bottom->appearingItems.size(); ++i)
    EXPECT_EQ(at(bottom->appearingItems[i]), bottom->DefaultPositions()[i]) << i;
  // So do the buttons that stay usable in upgrade mode; the others slide away.
  const auto stays = [&](const engine::Ref<engine::ui::Button>& button, const UI::AppearingPanel* panel) {
    for (size_t i = 0; i < panel->appearingItems.size(); ++i)
      if (panel->appearingItems[i].get() == button->gameObject())
        return at(panel->appearingItems[i]) == panel->DefaultPositions()[i];
    return false;
  };
  for (const auto& button : {hud->spinButton, hud->dailyRewardButton, hud->inviteButton})
    EXPECT_TRUE(stays(button, left)) << button->gameObject()->name();
  for (const auto& button : {hud->slotSelectButton, hud->heartsInfoButton})
    EXPECT_TRUE(stays(button, parts.rightPanel.get())) << button->gameObject()->name();
  EXPECT_TRUE(stays(hud->jewelsPurchaseButton, parts.topPanel.get()));
  for (const auto& button : {hud->shopButton, hud->collectionButton})
    EXPECT_FALSE(stays(button, left)) << button->gameObject()->name();
  for (const auto& button : {hud->cardGameButton, hud->flirtGameButton, hud->settingsButton})
    EXPECT_FALSE(stays(button, parts.rightPanel.get())) << button->gameObject()->name();
  FireUpgradeMode(false);
  engine::Engine::RunFor(2.5);

  FireInspection(true);
  engine::Engine::RunFor(2.5);
  // The bottom panel leaves downwards, by 300.
  EXPECT_NEAR(at(bottom->appearingItems[0]).y, bottom->DefaultPositions()[0].y - 300, 0.01f);
  FireInspection(false);
  engine::Engine::RunFor(2.5);
  EXPECT_EQ(at(bottom->appearingItems[0]), bottom->DefaultPositions()[0]);

  GameCore::UI::WindowSystem::WindowOpenedSignal opened;
  // A panel reacts to its own set of window keys. The left panel ignores this one and slides away
  // for "ShopWindow" below.
  opened.WindowKey = "SettingsWindow";
  Fire(opened);
  engine::Engine::RunFor(2.5);
  EXPECT_NEAR(at(left->appearingItems[0]).x, shop.x, 0.01f) << "not one of its windows";
  opened.WindowKey = "ShopWindow";
  Fire(opened);
  engine::Engine::RunFor(2.5);
  EXPECT_NEAR(at(left->appearingItems[0]).x, shop.x - 400, 0.01f);
  GameCore::UI::WindowSystem::WindowClosedSignal closed;
  // The matching close signal brings the panel back.
  closed.WindowKey = "ShopWindow";
  Fire(closed);
  engine::Engine::RunFor(2.5);
  EXPECT_NEAR(at(left->appearingItems[0]).x, shop.x, 0.01f);
}

// A bare panel with two items and a signal bus, without economy or scene, so the timing can be
// followed frame by frame.
class AppearingTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    bus = std::make_shared<GameCore::SignalSystem>();
    // Registered before the panel is built; the registry is the panel's one link to this bus.
    ManagersHolder::AddManager(bus);
    engine::Build([this] {
      engine::GameObject* root = engine::GameObject::Create("Panel");
      for (int i = 0; i < 2; ++i) {
        engine::GameObject* item = engine::GameObject::Create("Item" + std::to_string(i), root->transform());
        // The resting places are x = 0 and x = 100.
        item->transform()->SetLocalPosition({100.0f * i, 0, 0});
        items.push_back(item);
      }
      panel = root->AddComponent<UI::AppearingPanel>();
      panel->appearingItems = {items[0], items[1]};
      // Off screen is rest plus offset: 0 - 400 = -400 and 100 - 400 = -300. The overshoot goes
      // against `overMove`: the first item runs past 0 to 30 before it settles.
      panel->offset = {-400, 0, 0};
      panel->overMove = {-30, 0, 0};
      return root;
    });
  }
  float X(int item) const { return items[item]->transform()->localPosition().x; }
  // The largest x an item reaches over `seconds`.
  float Peak(int item, double seconds) {
    // Starts far below any position used here, so the first frame already sets it. The call also
    // moves time on by `seconds`, which the tests must add to their own timing.
    float peak = -1e9f;
    for (double t = 0; t < seconds; t += engine::Engine::DefaultFrameSeconds) {
      engine::Engine::Step();
      peak = std::max(peak, X(item));
    }
    return peak;
  }

  std::shared_ptr<GameCore::SignalSystem> bus;
  std::vector<engine::GameObject*> items;
  UI::AppearingPanel* panel = nullptr;
};

TEST_F(AppearingTest, ItemsSlideInOneAfterAnotherOvershootingAndSettling) {
  EXPECT_FLOAT_EQ(panel->moveTime, 0.8f);
  EXPECT_FLOAT_EQ(panel->moveBackTime, 0.2f);
  EXPECT_FLOAT_EQ(panel->delay, 0.2f);
  engine::Engine::Step();  // the start: both off screen
  EXPECT_FLOAT_EQ(X(0), -400);
  EXPECT_FLOAT_EQ(X(1), -300);
  engine::Engine::RunFor(0.5);
  EXPECT_GT(X(0), -400);
  // Taking off the 100 between the resting places compares how far each item has come, not where
  // it stands.
  EXPECT_GT(X(0), X(1) - 100) << "the first one is ahead";
  // The first reaches its overshoot after 0.8 s and settles at 1.0 s; the second 0.2 s later.
  EXPECT_NEAR(Peak(0, 0.6), 30, 0.5f);
  EXPECT_NEAR(X(0), 0, 0.01f);
  // About 1.1 seconds in, the second item passed its peak of 130 at 1.0 and settles at 1.2, so it
  // is still above 100. The next 0.25 seconds bring it to rest.
  EXPECT_GT(X(1), 100);
  engine::Engine::RunFor(0.25);
  EXPECT_NEAR(X(1), 100, 0.01f);
}

TEST_F(AppearingTest, IgnoredSignalsAndIgnoredObjectsStayPut) {
  // The slide-in ends at 1.2 seconds, so the panel is at rest before the signals come.
  engine::Engine::RunFor(1.5);
  panel->ignoreZoom = true;
  panel->ignoreInspection = true;
  Signals::ZoomClickedSignal zoom;
  zoom.Zoom = true;
  bus->Fire(zoom);
  UI::Windows::InspectionSignal inspection;
  inspection.Started = true;
  bus->Fire(inspection);
  engine::Engine::RunFor(1.5);
  EXPECT_NEAR(X(0), 0, 0.01f);
  // Works per item, unlike the two flags above, which hold back the whole panel: upgrade mode
  // takes item 0 to -400 and leaves item 1 at 100.
  panel->ignoreUpgradeMode = {items[1]};
  Signals::UpgradeModeSignal mode;
  mode.UpgradeMode = true;
  bus->Fire(mode);
  engine::Engine::RunFor(1.5);
  EXPECT_NEAR(X(0), -400, 0.01f);
  EXPECT_NEAR(X(1), 100, 0.01f);
  // Kill stops the last move where it is.
  mode.UpgradeMode = false;
  bus->Fire(mode);
  // 0.3 seconds into the way back, so Kill catches item 0 in the middle of a move.
  engine::Engine::RunFor(0.3);
  panel->Kill();
  const float stopped = X(0);
  engine::Engine::RunFor(1.0);
  EXPECT_FLOAT_EQ(X(0), stopped);
}

// ---- the side panel ----

TEST_F(HudTest, TheSidePanelTogglesItsOwnUpgradeModeResetsAndSaves) {
  UI::TempUiManager* side = nullptr;
  engine::Build([&] {
    engine::GameObject* go = engine::GameObject::Create("SidePanel", parts.hud.get());
    side = go->AddComponent<UI::TempUiManager>();
    // Takes `go` by value, as a copied pointer. All five buttons get the same place and size.
    auto button = [go](const char* name) {
      return GameCore::UI::WindowSystem::WindowTemplate::CreateButtonWithText(name, go->transform(), name, {0, 0},
                                                                              {10, 10}, {});
    };
    side->upgradeModeButton = button("Upgrade");
    side->resetButton = button("Reset");
    side->shopButton = button("Shop");
    side->collectionButton = button("Collection");
    side->boosterButton = button("Booster");
    return go;
  });
  // The panel needs this frame to start before its buttons react.
  engine::Engine::Step();
  Recorder<Signals::UpgradeModeSignal> modes(*bus);
  Recorder<Signals::ResetSignal> resets(*bus);
  // Clicks are invoked directly, since a tap on the screen could not tell the overlapping buttons
  // apart.
  side->upgradeModeButton->onClick().Invoke();
  side->upgradeModeButton->onClick().Invoke();
  ASSERT_EQ(modes.count(), 2u);
  EXPECT_TRUE(modes.fired[0].UpgradeMode);
  EXPECT_FALSE(modes.fired[1].UpgradeMode);
  EXPECT_FALSE(hud->UpgradeMode()) << "the HUD's own mode is not touched";
  RoomOf(1)->Upgrade(true, 1);
  side->resetButton->onClick().Invoke();
  EXPECT_EQ(resets.count(), 1u);
  // The room is closed within the click itself: the signal reaches its listeners at once, with no
  // frame in between.
  EXPECT_TRUE(RoomOf(1)->IsClosed());
  side->shopButton->onClick().Invoke();
  side->collectionButton->onClick().Invoke();
  side->boosterButton->onClick().Invoke();
  // Three clicks but two keys: the booster button opens no window.
  EXPECT_EQ(windows->Keys(), (std::vector<std::string>{"ShopWindow", "WindowCollection"}));
  side->Save();
  // Saving goes through the worker, so the file may not exist yet when Save returns.
  engine::Worker::WaitIdle();
  EXPECT_TRUE(std::filesystem::exists(Managers::SaveSystem::SaveSystem::SavePath()));
}

// ---- small widgets ----

class WidgetTest : public testing_support::EngineTest {};

TEST_F(WidgetTest, AnAspectOffsetTakesTheHighestRatioStrictlyBelowTheScreens) {
  const struct {
    float aspect;
    float x;
  } cases[] = {{1.8f, 10}, {2.0f, 10}, {1.4f, 0}, {2.5f, 20}};
  // With limits 1.5 (shift 10) and 2.0 (shift 20): 1.8 lies above the first alone and gives 10;
  // 2.0 is not above 2.0, so also 10; 1.4 is above neither and gives 0; 2.5 is above both and
  // takes the higher one, 20.
  for (const auto& c : cases) {
    // Clears the objects of the last case, so that the camera with this case's ratio is the one
    // tagged as main.
    engine::Engine::Reset();
    UI::AspectBasePosition* shifted = nullptr;
    engine::Build([&] {
      auto* cam = engine::GameObject::Create("Main Camera");
      cam->tag = "MainCamera";
      cam->AddComponent<engine::ui::Camera>()->SetAspect(c.aspect);
      engine::GameObject* go = engine::GameObject::Create("Shifted");
      go->transform()->SetPosition({5, 5, 0});
      shifted = go->AddComponent<UI::AspectBasePosition>();
      // Given in falling order on purpose; the check on entry 0 then shows that the component
      // sorts them. The shift is done when Build returns, without a frame.
      shifted->aspectPositions = {{2.0f, {20, 0, 0}}, {1.5f, {10, 0, 0}}};
      return go;
    });
    EXPECT_FLOAT_EQ(shifted->transform()->position().x, 5 + c.x) << c.aspect;
    EXPECT_FLOAT_EQ(shifted->aspectPositions[0].aspectRatio, 1.5f) << "kept sorted";
  }
}

TEST_F(WidgetTest, TheAnimatedRowSlidesByHalfItsSpacingAndHalfItsFirstElement) {
  UI::AnimatedLayoutGroup* row = nullptr;
  engine::ui::RectTransform* rect = nullptr;
  engine::Build([&] {
    rect = engine::ui::RectTransform::Create("Row");
    rect->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>()->SetSpacing(20);
    row = rect->gameObject()->AddComponent<UI::AnimatedLayoutGroup>();
    row->_animDuration = 0.5f;
    return rect->gameObject();
  });
  // Half the spacing, 20 / 2 = 10, as there is no element yet.
  EXPECT_FLOAT_EQ(row->MoveDelta(), 10);
  row->AddNewElement();
  engine::Engine::RunFor(0.6);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0) << "an empty row stays";
  // An x other than 0 makes the reset visible when an element arrives; y = 7 shows that the reset
  // leaves the height alone.
  rect->SetAnchoredPosition({30, 7});
  engine::ui::RectTransform::Create("Element", rect)->SetSizeDelta({100, 50});
  engine::Engine::Step();
  // 20 / 2 + 100 / 2 = 60, half the spacing plus half the width of the first element.
  EXPECT_FLOAT_EQ(row->MoveDelta(), 60);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 7);
  row->AddNewElement();
  // 0.3 of the 0.5 seconds: on the way but not there. Another 0.3 passes the end, and the row
  // rests at -60.
  engine::Engine::RunFor(0.3);
  EXPECT_GT(rect->anchoredPosition().x, -60);
  engine::Engine::RunFor(0.3);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, -60);
  engine::ui::RectTransform::Create("Second", rect)->SetSizeDelta({100, 50});
  engine::Engine::Step();
  EXPECT_FLOAT_EQ(row->MoveDelta(), 60) << "only a first element adds its width";
  // A new child puts the row back to 0, so the next slide starts from the same place and the
  // shifts do not add up.
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0);
}

TEST_F(WidgetTest, ABubbleButtonShrinksWhilePressedAndSpringsBack) {
  UI::BubbleButton* bubble = nullptr;
  engine::Build([&] {
    engine::GameObject* go = engine::GameObject::Create("Bubble");
    bubble = go->AddComponent<UI::BubbleButton>();
    return go;
  });
  auto scale = [&] { return bubble->transform()->localScale().x; };
  // An odd size, as if an earlier move had been cut short; the press must not shrink from there.
  bubble->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
  bubble->OnPointerDown();
  EXPECT_FLOAT_EQ(scale(), 1) << "a press starts from full size";
  // Halfway through a shrink that is over by 0.11 seconds, so the scale lies between 1 and 0.8.
  engine::Engine::RunFor(0.05);
  EXPECT_LT(scale(), 1);
  EXPECT_GT(scale(), 0.8f);
  engine::Engine::RunFor(0.06);
  EXPECT_FLOAT_EQ(scale(), 0.8f);
  bubble->OnPointerUp();
  // Springing back takes longer than shrinking: at 0.3 seconds the button is still below full
  // size, at 0.36 it has reached it.
  engine::Engine::RunFor(0.3);
  EXPECT_LT(scale(), 1);
  engine::Engine::RunFor(0.06);
  EXPECT_FLOAT_EQ(scale(), 1);
  bubble->OnPointerDown();
  engine::Engine::RunFor(0.05);
  // Stops the shrink where it is, with no jump to either end, so the scale must be the same 0.2
  // seconds later.
  bubble->KillTween();
  const float held = scale();
  engine::Engine::RunFor(0.2);
  EXPECT_FLOAT_EQ(scale(), held);
}

}  // namespace
}  // namespace hotel_test
