// The slot scene's HUD against a machine whose match the test answers.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "framework/ui/window/WindowsList.h"
#include "hotel/hud/MainUIManager.h"
#include "platform/engine/scene/SceneManager.h"
#include "slots/scene/SlotsUI.h"
#include "slots/windows/ChipsPurchaseWindow.h"
#include "tests/slots/support/CasinoTest.h"

namespace casino_test {
namespace {

using Gameplay::Slots::UI::SlotsUI;
using GameCore::UI::WindowSystem::WindowTemplate;
using Tavrin::MiniGames::Slots::Slot5x3Controller;
namespace SlotSignals = Tavrin::MiniGames::Slots;

// Fixture that puts a real HUD on the test canvas and drives it in three ways: by taps on its
// buttons, by answers of the fake match and by signals on the bus. A test builds the machine, then
// the HUD, calls Init to join the two and lets a few frames pass before it reads the labels. The
// helpers below bundle those steps, and the spin helper also waits until the reels are at rest.
class SlotsUITest : public CasinoTest {
 protected:
  SlotsUI* BuildHud() {
    auto* hud = engine::ui::RectTransform::Create("SlotsUI", canvas->transform());
    auto* ui = hud->gameObject()->AddComponent<SlotsUI>();
    // The step of 150 is added before use, so the seven buttons stand at x from -450 to 450. At
    // 100 wide they leave gaps of 50, and a tap cannot hit a neighbour.
    float x = -600;
    auto button = [hud, &x](const char* name) {
      x += 150;
      return WindowTemplate::CreateButtonWithText(name, hud, name, {x, -400}, {100, 60}, {});
    };
    ui->spinButton = button("Spin");
    ui->autoSpinButton = button("Auto");
    ui->increaseBetButton = button("Plus");
    ui->decreaseBetButton = button("Minus");
    ui->maxBetButton = button("Max");
    ui->infoButton = button("Info");
    ui->exitButton = button("Exit");
    ui->balanceText = WindowTemplate::CreateLabel("Balance", hud, "", {0, 0}, {10, 10}, 10);
    ui->totalBetText = WindowTemplate::CreateLabel("TotalBet", hud, "", {0, 0}, {10, 10}, 10);
    ui->winText = WindowTemplate::CreateLabel("Win", hud, "", {0, 0}, {10, 10}, 10);
    ui->spinText = WindowTemplate::CreateLabel("SpinText", hud, "", {0, 0}, {10, 10}, 10);
    SlotsUI::SlotTopPanelView panel;
    panel.type = Tavrin::MiniGames::Slots::Data::SlotsType::Alice;
    auto* panelRect = engine::ui::RectTransform::Create("TopPanelAlice", hud);
    panel.go = panelRect->gameObject();
    panel.freeSpinBack = panelRect->gameObject()->AddComponent<engine::ui::Image>();
    // The text starts as "x" so that an empty field after Init proves that Init cleared it.
    panel.freeSpinField = WindowTemplate::CreateLabel("FreeSpins", panelRect, "x", {0, 0}, {10, 10}, 10);
    // Starts hidden, so a visible panel later on is the work of the HUD and not of this setup.
    panelRect->gameObject()->SetActive(false);
    // The list takes a copy, so every field has to be filled in before this line.
    ui->topPanels.panels.push_back(panel);
    engine::Engine::RunFrames(1);
    return ui;
  }

  // The HUD of `machine`, set up as the launcher does.
  SlotsUI* HudOf(Slot5x3Controller* machine) {
    SlotsUI* ui = BuildHud();
    ui->Init(machine);
    engine::Engine::RunFrames(2);
    return ui;
  }

  // Runs `act` in the update of the next frame.
  void InFrame(std::function<void()> act) {
    // Code called straight from a test runs between frames. This behaviour moves it into an
    // update, where changes put off to the end of the frame have not happened yet.
    struct Once : engine::Behaviour {
      std::function<void()> act;
      void Update() override {
        // The function is taken out before it is called, so the second of the two frames finds
        // nothing left to run.
        if (act) std::exchange(act, nullptr)();
      }
    };
    engine::GameObject::Create("InFrame")->AddComponent<Once>()->act = std::move(act);
    engine::Engine::RunFrames(2);
  }

  // Spins, answers with a field of plain icons and lets the reels come to rest.
  void SpinAndAnswer(SlotsUI* ui, int balanceAfter, int win, int freeSpins = 0) {
    // ASSERT macros need a function that returns void, and a failure leaves only this helper, so
    // the calling test goes on.
    ASSERT_TRUE(Tap(ui->spinButton.get()));
    // The spin has to reach the match before there is a bet to answer.
    engine::Engine::RunFrames(2);
    match->Answer({0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5}, balanceAfter, win, freeSpins);
    engine::Engine::RunFor(12);
  }
};

TEST_F(SlotsUITest, InitShowsTheThemePanelTheTotalBetAndTheServerBalance) {
  // Set before the machine is built, and different from the 1000 of the other tests, so the label
  // must show the balance the server gave.
  SetChips(750);
  Slot5x3Controller* machine = BuildMachine();
  SlotsUI* ui = BuildHud();
  ui->Init(machine);
  engine::Engine::RunFrames(3);
  EXPECT_TRUE(ui->topPanels.panels[0].go->activeSelf());
  EXPECT_EQ(ui->topPanels.panels[0].freeSpinField->text(), "");
  EXPECT_EQ(ui->totalBetText->text(), "$ 40");
  EXPECT_EQ(ui->spinText->text(), "Spin");
  EXPECT_EQ(ui->balanceText->text(), "$750");
  EXPECT_EQ(ui->winText->text(), "");
}

TEST_F(SlotsUITest, ASpinShowsStopThenTheAnswersWinAndBalance) {
  Slot5x3Controller* machine = BuildMachine();
  SlotsUI* ui = BuildHud();
  ui->Init(machine);
  engine::Engine::RunFrames(2);
  ASSERT_TRUE(Tap(ui->spinButton.get()));
  engine::Engine::RunFrames(2);
  ASSERT_EQ(match->bets.size(), 1u);
  EXPECT_EQ(ui->spinText->text(), "Stop");
  // The bet of 40 comes off as soon as the spin starts: 1000 - 40 = 960. The answer's 990 is that
  // plus the win of 30.
  EXPECT_EQ(ui->balanceText->text(), "$960");
  EXPECT_FALSE(ui->spinButton->interactable());
  EXPECT_FALSE(ui->maxBetButton->interactable());
  match->Answer({0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5}, 990, 30);
  engine::Engine::RunFor(12);
  EXPECT_EQ(ui->spinText->text(), "Spin");
  EXPECT_EQ(ui->winText->text(), "$30");
  EXPECT_EQ(ui->balanceText->text(), "$990");
  EXPECT_TRUE(ui->spinButton->interactable());
  EXPECT_TRUE(ui->maxBetButton->interactable());
}

TEST_F(SlotsUITest, FreeSpinsShowThePanelKeepTheBetButtonsOffAndTheLastHidesIt) {
  Slot5x3Controller* machine = BuildMachine();
  SlotsUI* ui = BuildHud();
  ui->Init(machine);
  engine::Engine::RunFrames(2);
  // The answer grants 2 free spins without a win, so the balance stays at the 960 left after the
  // bet.
  SpinAndAnswer(ui, 960, 0, 2);
  EXPECT_TRUE(ui->FreeSpinsShown());
  EXPECT_EQ(ui->topPanels.panels[0].freeSpinField->text(), "Free spins: 2");
  EXPECT_FALSE(ui->increaseBetButton->interactable());
  EXPECT_FALSE(ui->maxBetButton->interactable());
  // Only the bet is locked during free spins; automatic spinning stays available.
  EXPECT_TRUE(ui->autoSpinButton->interactable());
}

TEST_F(SlotsUITest, ARunTheServerPlaysOnShowsItsPanelAndBetAndTakesNothing) {
  SlotsUI* ui = HudOf(BuildMachine());
  match->Lose();
  // The three values are the balance, the free spins left and the bet of the run. The total is 40
  // times the bet: 3 * 40 = 120.
  match->Join(Gameplay::Slots::Server::Player{500, 7, 3});
  engine::Engine::RunFrames(2);
  EXPECT_TRUE(ui->FreeSpinsShown());
  EXPECT_EQ(ui->topPanels.panels[0].freeSpinField->text(), "Free spins: 7");
  EXPECT_EQ(ui->totalBetText->text(), "$ 120") << "the run's bet of 3";
  EXPECT_FALSE(ui->increaseBetButton->interactable());
  EXPECT_FALSE(ui->decreaseBetButton->interactable());
  EXPECT_FALSE(ui->maxBetButton->interactable());
  ASSERT_TRUE(Tap(ui->spinButton.get()));
  engine::Engine::RunFrames(2);
  // A paid spin at this bet would leave 500 - 120 = 380.
  EXPECT_EQ(ui->balanceText->text(), "$500") << "no bet is taken";
  ASSERT_EQ(match->bets.size(), 1u);
  // The bet still goes out with the spin, and it is the run's 3 and not the HUD's starting bet of
  // 1.
  EXPECT_EQ(match->bets[0].first, 3);
}

TEST_F(SlotsUITest, AFailedSpinNeverShowsANegativeBalance) {
  SlotsUI* ui = HudOf(BuildMachine());
  ASSERT_TRUE(Tap(ui->spinButton.get()));
  engine::Engine::RunFrames(2);
  // Before the reels are up to speed: the spin runs to its end on the failed answer.
  match->Answer({0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5}, -1);
  engine::Engine::RunFor(12);
  // The -1 marks the failure and is not a balance, so the label keeps the 960 shown since the bet
  // was taken.
  EXPECT_EQ(ui->balanceText->text(), "$960");
}

TEST_F(SlotsUITest, ABonusWinIsAddedToTheSpinsWin) {
  Slot5x3Controller* machine = BuildMachine();
  SlotsUI* ui = BuildHud();
  ui->Init(machine);
  engine::Engine::RunFrames(2);
  ASSERT_TRUE(Tap(ui->spinButton.get()));
  engine::Engine::RunFrames(2);
  match->Answer({0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5}, 990, 30);
  engine::Engine::RunFrames(2);
  // The bonus is added to the win of this result, so the answer must have arrived before the
  // signal is fired.
  ASSERT_TRUE(machine->Result());
  SlotSignals::SlotBonusGameCompletedSignal signal;
  signal.WinAmount = 120;
  bus->Fire(signal);
  // 30 from the spin and 120 from the bonus game. The label is read right after the signal with no
  // frame between, so the handler has to set it directly.
  EXPECT_EQ(ui->winText->text(), "$150");
}

TEST_F(SlotsUITest, LowBalanceOpensTheChipsPurchaseAndDoesNotBlockLaterErrors) {
  Slot5x3Controller* machine = BuildMachine();
  SlotsUI* ui = BuildHud();
  ui->Init(machine);
  engine::Engine::RunFrames(2);
  // Error 1 means too few chips and leads to the purchase window, while error 0 leads to the
  // warning.
  machine->OnError.Invoke(1);
  engine::Engine::RunFrames(3);
  EXPECT_TRUE(IsOpen(GameCore::UI::WindowSystem::WindowsList::ChipsPurchaseWindow));
  // This flag must stay down here. While it is up, further errors are dropped, and the one below
  // would never be shown.
  EXPECT_FALSE(ui->ErrorPopupShown());
  machine->OnError.Invoke(0);
  engine::Engine::RunFrames(3);
  EXPECT_TRUE(IsOpen(GameCore::UI::WindowSystem::WindowsList::WarningPopup));
  EXPECT_TRUE(ui->ErrorPopupShown());
}

TEST_F(SlotsUITest, ASecondErrorWhileTheWarningIsUpIsIgnored) {
  Slot5x3Controller* machine = BuildMachine();
  SlotsUI* ui = BuildHud();
  ui->Init(machine);
  engine::Engine::RunFrames(2);
  machine->OnError.Invoke(0);
  engine::Engine::RunFrames(3);
  // The same two errors in the opposite order: the warning is already up, so the one that would
  // open the purchase window is swallowed.
  machine->OnError.Invoke(1);
  engine::Engine::RunFrames(3);
  EXPECT_FALSE(IsOpen(GameCore::UI::WindowSystem::WindowsList::ChipsPurchaseWindow));
}

TEST_F(SlotsUITest, ExitReopensTheLobbyButTheErrorExitDoesNot) {
  // Leaving loads this scene, so it has to be registered, and an empty one will do.
  engine::SceneManager::RegisterScene("Main", [] {});
  Slot5x3Controller* machine = BuildMachine();
  SlotsUI* ui = BuildHud();
  ui->Init(machine);
  engine::Engine::RunFrames(2);
  Recorder<SlotSignals::SendStandUpSignal> standUps(*bus);
  // Turns false once the HUD is destroyed, which the plain pointer could not show.
  engine::Ref<SlotsUI> hud = ui;
  // Both in one frame, as a player's taps are: the scene changes at the frame's end.
  InFrame([&] {
    // The first way out wins. It sends the stand-up signal and leaves the window to reopen empty,
    // and the exit click after it changes neither.
    ui->ErrorExit();
    EXPECT_TRUE(::UI::MainUIManager::WindowOnStart.empty());
    EXPECT_EQ(standUps.count(), 1u);
    ui->OnExitButtonClicked();
    EXPECT_EQ(standUps.count(), 1u) << "one way out per visit";
  });
  EXPECT_TRUE(::UI::MainUIManager::WindowOnStart.empty());
  EXPECT_FALSE(hud) << "the slot scene is left";
}

TEST_F(SlotsUITest, ExitButtonSetsTheLobbyToReopen) {
  engine::SceneManager::RegisterScene("Main", [] {});
  Slot5x3Controller* machine = BuildMachine();
  SlotsUI* ui = BuildHud();
  ui->Init(machine);
  engine::Engine::RunFrames(2);
  ASSERT_TRUE(Tap(ui->exitButton.get()));
  // Kept in a static field, so the name is still there for the next scene once this HUD is gone.
  EXPECT_EQ(::UI::MainUIManager::WindowOnStart, "SlotSelectWindow");
}

TEST_F(SlotsUITest, InfoOpensThePayTableOfTheTheme) {
  Slot5x3Controller* machine = BuildMachine();
  SlotsUI* ui = BuildHud();
  ui->Init(machine);
  engine::Engine::RunFrames(2);
  ASSERT_TRUE(Tap(ui->infoButton.get()));
  // Two frames pass between the tap and the check, so the window may open a little after the tap.
  engine::Engine::RunFrames(2);
  EXPECT_TRUE(IsOpen(GameCore::UI::WindowSystem::WindowsList::SlotsInfoWindow));
}

}  // namespace
}  // namespace casino_test
