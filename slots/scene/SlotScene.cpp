/*
 * Builds the slot scene's objects in code and connects them by filling the public references of
 * their components. Whatever the launcher refers to (HUD, grid, bonus parent, sound) is created
 * before it. The order of children under the canvas matters too, as later ones lie over earlier
 * ones. No machine is made here, and the grid's machine reference stays unset. The HUD gets its
 * widgets here but its click handlers only in SlotsUI::Init.
 */
#include "slots/scene/SlotScene.h"

#include <string>

#include "framework/save/SaveManager.h"
#include "framework/ui/window/WindowsManager.h"
#include "framework/ui/windows/WindowTemplate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/camera/Camera.h"
#include "platform/ui/core/AccessibleLabel.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasScaler.h"
#include "slots/audio/SlotsAudioPlayer.h"
#include "slots/presentation/notifications/SlotNotificationManager.h"
#include "slots/scene/SlotGameLauncher.h"
#include "slots/scene/SlotGridView.h"
#include "slots/scene/SlotUiParts.h"
#include "slots/scene/SlotsUI.h"
#include "slots/tasks/GlobalMonoObject.h"

namespace Gameplay::Slots {

using GameCore::UI::WindowSystem::WindowTemplate;
using Tavrin::MiniGames::Slots::Data::SlotsType;

namespace {

// BuildHud makes one top panel for each theme listed. SlotTemplates.cpp has its own list of the
// same themes, so a new theme has to be added to both; without an entry here SlotsUI::Init finds
// no panel for it.
constexpr SlotsType Themes[] = {SlotsType::Egypt, SlotsType::Underwater, SlotsType::RoyalKing,
                                SlotsType::Alice, SlotsType::Heavenly,   SlotsType::WildWest};

// Positions and sizes in this file are units of a 1920 by 1080 screen, which the scaler fits to
// the real one. The match value 0.5 gives width and height equal weight.
engine::ui::RectTransform* CreateCanvas() {
  auto* canvas = engine::ui::RectTransform::Create("Canvas");
  canvas->gameObject()->AddComponent<engine::ui::Canvas>();
  auto* scaler = canvas->gameObject()->AddComponent<engine::ui::CanvasScaler>();
  scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1920, 1080});
  scaler->SetMatchWidthOrHeight(0.5f);
  return canvas;
}

// The last argument stays empty because these buttons get their behaviour later, when
// SlotsUI::Init adds the listeners.
engine::ui::Button* Button(const std::string& name, engine::Transform* parent, const std::string& term,
                           engine::Vector2 position, engine::Vector2 size = {200, 100}) {
  return WindowTemplate::CreateButton(name, parent, term, position, size, {});
}

// Creates the SlotsUI component first and then stores each widget in it. Balance, win and total
// bet start as empty labels, which Init and the later spin events fill. SlotsUI skips widgets that
// are unset, so one forgotten here simply does not show or react.
UI::SlotsUI* BuildHud(engine::ui::RectTransform* canvas) {
  auto* hud = engine::ui::RectTransform::Create("SlotsUI", canvas);
  WindowTemplate::Stretch(hud);
  auto* ui = hud->gameObject()->AddComponent<UI::SlotsUI>();
  ui->title = SlotUiParts::CreateImage("Title", hud, "", {0, 470}, {600, 120});
  ui->exitButton = Button("ExitButton", hud, "Buttons/EXIT", {-840, 470}, {200, 90});
  ui->infoButton = Button("InfoButton", hud, "Buttons/INFO", {840, 470}, {200, 90});
  WindowTemplate::CreateTermLabel("BalanceCaption", hud, "UIMetaTexts/CHIPS", {-700, -320}, {300, 50}, 30);
  ui->balanceText = WindowTemplate::CreateLabel("Balance", hud, "", {-700, -370}, {300, 60}, 40);
  WindowTemplate::CreateTermLabel("WinCaption", hud, "UIMetaTexts/WIN", {700, -320}, {300, 50}, 30);
  ui->winText = WindowTemplate::CreateLabel("Win", hud, "", {700, -370}, {300, 60}, 40);
  WindowTemplate::CreateTermLabel("BetCaption", hud, "UIMetaTexts/TOTAL_BET", {0, -320}, {300, 50}, 30);
  ui->totalBetText = WindowTemplate::CreateLabel("TotalBet", hud, "", {0, -370}, {300, 60}, 40);
  ui->decreaseBetButton = WindowTemplate::CreateButtonWithText("DecreaseBet", hud, "-", {-200, -370}, {90, 90}, {});
  // The button shows just a sign, so its meaning is given separately as an accessible label.
  engine::ui::AccessibleLabel::On(ui->decreaseBetButton->gameObject(), "Labels/LOWER_BET");
  ui->increaseBetButton = WindowTemplate::CreateButtonWithText("IncreaseBet", hud, "+", {200, -370}, {90, 90}, {});
  engine::ui::AccessibleLabel::On(ui->increaseBetButton->gameObject(), "Labels/RAISE_BET");
  ui->maxBetButton = Button("MaxBetButton", hud, "Buttons/MAX_BET", {-450, -470}, {240, 90});
  ui->autoSpinButton = Button("AutoSpinButton", hud, "Buttons/AUTO_SPIN", {450, -470}, {240, 90});
  // Labelled from the start; the HUD changes its text as the reels go (no term kept on it).
  ui->spinButton = WindowTemplate::CreateButtonWithText(
      "SpinButton", hud, engine::LocalizationManager::GetTranslation("Buttons/SPIN"), {0, -470}, {320, 100}, {});
  // Keeps the text inside the button, so that SlotsUI can switch it between the spin and stop
  // words without touching the button itself.
  ui->spinText = SlotUiParts::LabelOf(ui->spinButton.get());

  // The panels of all themes share one place and start inactive; SlotsUI::Init activates the one
  // whose type matches the machine.
  for (SlotsType theme : Themes) {
    const std::string name = Tavrin::MiniGames::Slots::Data::ToString(theme);
    auto* panel = SlotUiParts::CreateRect("TopPanel" + name, hud, {0, 370}, {700, 70});
    UI::SlotsUI::SlotTopPanelView view;
    view.type = theme;
    view.go = panel->gameObject();
    view.freeSpinBack = SlotUiParts::CreateImage("FreeSpinBack", panel, "", {0, 0}, {700, 70});
    // The backing starts fully transparent, so it stays unseen even in the active panel until
    // ShowFreeSpinPanel fades it in.
    view.freeSpinBack->SetColor(view.freeSpinBack->color().WithAlpha(0));
    view.freeSpinField = WindowTemplate::CreateLabel("FreeSpins", panel, "", {0, 0}, {680, 60}, 36);
    panel->gameObject()->SetActive(false);
    // SlotsUI::Init keeps the address of one element of this container, so all panels have to be
    // added before it runs.
    ui->topPanels.panels.push_back(view);
  }
  return ui;
}

}  // namespace

void SlotScene::Build() {
  auto* camera = engine::GameObject::Create("Main Camera");
  camera->tag = "MainCamera";
  camera->transform()->SetLocalPosition({0, 0, -10});
  camera->AddComponent<engine::ui::Camera>();
  engine::GameObject::Create("GlobalMonoObject")->AddComponent<GlobalMonoObject>();

  engine::ui::RectTransform* canvas = CreateCanvas();
  engine::ui::AccessibleLabel::On(canvas->gameObject(), "Labels/SLOT_MACHINE");
  UI::SlotsUI* ui = BuildHud(canvas);
  auto* field = engine::ui::RectTransform::Create("Field", canvas);
  WindowTemplate::Stretch(field);
  auto* grid = field->gameObject()->AddComponent<SlotGridView>();
  grid->gridText = WindowTemplate::CreateLabel("Reels", field, "", {0, 100}, {1200, 360}, 44);
  grid->linesText = WindowTemplate::CreateLabel("WonLines", field, "", {0, -200}, {1200, 160}, 30);
  grid->betText = WindowTemplate::CreateLabel("Bet", field, "", {0, -280}, {600, 50}, 30);
  // Comes after the field among the canvas's children, so a bonus game lies over the reel text.
  auto* bonusParent = engine::ui::RectTransform::Create("BonusGame", canvas);
  WindowTemplate::Stretch(bonusParent);
  // The notices lie over the machine and the bonus game.
  Tavrin::MiniGames::Slots::SlotNotificationManager::Create(canvas);

  auto* audio = engine::GameObject::Create("SlotsAudioPlayer")->AddComponent<SlotsAudioPlayer>();
  audio->bonus = engine::Resources::Load<engine::AudioClip>("Audio/Slots/Bonus");
  audio->stopLine = engine::Resources::Load<engine::AudioClip>("Audio/Slots/ReelStop");
  // Loads Win0 to Win4 in order, so that a clip's index in combs equals the number in its path.
  for (int i = 0; i < 5; ++i)
    audio->combs.emplace_back(engine::Resources::Load<engine::AudioClip>("Audio/Slots/Win" + std::to_string(i)));

  // The references are filled after AddComponent has returned, so the launcher can rely on them in
  // Start but not while it is being constructed.
  auto* launcher = engine::GameObject::Create("SlotGameLauncher")->AddComponent<SlotGameLauncher>();
  launcher->bonusGameParent = bonusParent;
  launcher->slotsUI = ui;
  launcher->audioPlayer = audio;
  launcher->gridView = grid;

  // Added to the canvas last, so windows open over the HUD, the bonus game and the notices.
  auto* windows = engine::ui::RectTransform::Create("Windows", canvas);
  WindowTemplate::Stretch(windows);
  windows->gameObject()->AddComponent<GameCore::UI::WindowSystem::WindowsManager>();
  engine::GameObject::Create("SaveManager")->AddComponent<Managers::SaveManager>();
}

}  // namespace Gameplay::Slots
