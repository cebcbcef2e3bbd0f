/*
 * Hands over the builders that assemble the wheel window and its sector views, each under its
 * resource path. One table of sector kinds drives both sides: Register goes through it to register
 * a builder for each row, and the window builder goes through it again to list the same rows as
 * the rewards the wheel can show. The window is built from the outside in, from root to bar to
 * panel, and the parts the window needs later are stored in its fields on the way.
 */
#include "minigames/wheel/WheelWindowTemplate.h"

#include <cmath>
#include <string>

#include "framework/audio/PointerClickTrigger.h"
#include "framework/ui/window/WindowBack.h"
#include "framework/ui/window/WindowsList.h"
#include "framework/ui/window/WindowsManager.h"
#include "framework/ui/windows/WindowTemplate.h"
#include "minigames/common/UiParts.h"
#include "minigames/wheel/LightbulbController.h"
#include "minigames/wheel/WheelReward.h"
#include "minigames/wheel/WheelWindow.h"
#include "platform/engine/math/Mathf.h"
#include "platform/services/localization/LocalizationManager.h"

namespace UI::Windows::Wheel {
namespace {

using GameCore::UI::WindowSystem::WindowBack;
using GameCore::UI::WindowSystem::WindowsList;
using GameCore::UI::WindowSystem::WindowsManager;
using GameCore::UI::WindowSystem::WindowTemplate;
using Minigames::UiParts;
using engine::Vector2;
using Type = WheelConfig::RewardType;

// Positions given with the panel as parent count from its centre, so content has to stay within
// 550 units to either side and 500 up or down.
constexpr Vector2 PanelSize{1100, 1000};
constexpr Vector2 WheelPosition{0, 60};
constexpr float WheelSize = 600;
// The disk's radius is 300, so the bulbs' centres lie 25 units outside its rim, and a bulb 32 wide
// still clears it by 9.
constexpr float LightsRadius = 325;
constexpr int LightsCount = 16;
constexpr Vector2 ButtonSize{380, 100};
constexpr int TitleFontSize = 48;
constexpr int TextFontSize = 34;
constexpr int SectorFontSize = 30;

// One sector kind: its template's name, the reward it shows, its icon and,
// for the kinds whose label the window leaves alone, the term of its label.
struct SectorKind {
  const char* name;
  Type type;
  int subtype;
  const char* icon;
  // Null for the time skip and the three currencies; their label starts empty.
  const char* term;
};

// Type and subtype together identify a row, and both go into the view as well as into the window's
// list. A new kind of reward needs only a row here. The array must keep static storage, because
// the registered builders hold references to its rows.
constexpr SectorKind Sectors[] = {
    {"WheelRewardChest0", Type::Booster, 0, "Art/Minigames/Rewards/Chest0", "UIMetaTexts/CHEST"},
    {"WheelRewardChest1", Type::Booster, 1, "Art/Minigames/Rewards/Chest1", "UIMetaTexts/CHEST"},
    {"WheelRewardChest2", Type::Booster, 2, "Art/Minigames/Rewards/Chest2", "UIMetaTexts/CHEST"},
    {"WheelRewardTimeSkip", Type::TimeSkip, 0, "Art/Minigames/Rewards/TimeSkip", nullptr},
    {"WheelRewardCoins", Type::Currency, 0, "Art/Minigames/Rewards/Coins", nullptr},
    {"WheelRewardHearts", Type::Currency, 1, "Art/Minigames/Rewards/Hearts", nullptr},
    {"WheelRewardCrystals", Type::Currency, 2, "Art/Minigames/Rewards/Crystals", nullptr},
    {"WheelRewardCoinsMultiplier", Type::CurrencyMultiplier, 0, "Art/Minigames/Rewards/Multiplier",
     "UIMetaTexts/MULTIPLIER"},
    {"WheelRewardHeartsMultiplier", Type::CurrencyMultiplier, 1, "Art/Minigames/Rewards/Multiplier",
     "UIMetaTexts/MULTIPLIER"},
    {"WheelRewardCrystalsMultiplier", Type::CurrencyMultiplier, 2, "Art/Minigames/Rewards/Multiplier",
     "UIMetaTexts/MULTIPLIER"},
    {"WheelRewardIncomeBonus", Type::CurrencyFutureMultiplier, 0, "Art/Minigames/Rewards/FutureMultiplier",
     "UIMetaTexts/INCOME_BONUS"},
};

// Registration and lookup both take their path from here, so the two cannot drift apart:
// "WheelRewardCoins" gives "Prefabs/UI/Wheel/WheelRewardCoins".
std::string SectorPath(const SectorKind& kind) { return std::string(WheelWindowTemplate::SectorsPath) + kind.name; }

// A sector sits at the wheel's centre and is turned into place by the
// window; its picture and label lie towards the rim.
engine::GameObject* BuildSector(const SectorKind& kind) {
  // The root is as large as the whole wheel and has no parent yet. Turning it swings the children
  // around the centre, with the icon 220 units out, 80 short of the rim.
  auto* root = UiParts::CreateRect(kind.name, nullptr, {0, 0}, {WheelSize, WheelSize});
  auto* view = root->gameObject()->AddComponent<WheelReward>();
  view->rewardType = kind.type;
  view->rewardSubType = kind.subtype;
  view->highlight = UiParts::CreateImage("Highlight", root, "Art/Minigames/Wheel/Highlight", {0, 170}, {200, 280});
  view->image = UiParts::CreateImage("Icon", root, kind.icon, {0, 220}, {90, 90});
  if (kind.term)
    view->text = WindowTemplate::CreateTermLabel("Label", root, kind.term, {0, 140}, {200, 50}, SectorFontSize);
  else
    view->text = WindowTemplate::CreateLabel("Label", root, "", {0, 140}, {200, 50}, SectorFontSize);
  return root->gameObject();
}

engine::GameObject* BuildWheelWindow() {
  auto* window = WindowTemplate::CreateRoot<WheelWindow>(WindowsList::WheelWindow);
  WindowBack* bar = WindowTemplate::CreateBar(window);
  engine::Transform* panel = WindowTemplate::CreatePanel(bar->transform(), PanelSize)->transform();
  bar->tittleLbl = WindowTemplate::CreateTermLabel("Title", panel, "UIMetaHeads/WHEEL_OF_FORTUNE", {0, 450},
                                                   {900, 70}, TitleFontSize);

  engine::ui::Image* disk = UiParts::CreateImage("Wheel", panel, "Art/Minigames/Wheel/Wheel", WheelPosition,
                                                 {WheelSize, WheelSize});
  window->wheel = disk->transform();
  // Each entry ties a type and subtype to the template that shows it. A configured reward whose
  // pair is not in this list gets no sector view.
  for (const SectorKind& kind : Sectors)
    window->wheelRewards.push_back({kind.type, kind.subtype, UiParts::Template(SectorPath(kind))});
  // These four values repeat the defaults in WheelWindow.h and override them, so changing a
  // default there alone has no effect on a window built here.
  window->sectorCount = 8;
  window->spinTimesMin = 3;
  window->spinTimesMax = 5;
  window->spinDuration = 4;

  // The lights are a sibling of the disk rather than its child, so they stay in place while the
  // disk turns. Sharing its position and size keeps the ring concentric with it.
  auto* lights = UiParts::CreateRect("Lights", panel, WheelPosition, {WheelSize, WheelSize});
  auto* chase = lights->gameObject()->AddComponent<LightbulbController>();
  chase->target = disk->transform();
  for (int i = 0; i < LightsCount; ++i) {
    // Sine for x and cosine for y start the ring at the top and run it clockwise in steps of 22.5
    // degrees: bulb 0 is at (0, 325), bulb 4 at (325, 0) and bulb 8 at (0, -325).
    const float a = engine::Mathf::PI * 2 * static_cast<float>(i) / LightsCount;
    chase->lightbulbs.push_back(UiParts::CreateImage("Lightbulb" + std::to_string(i), lights,
                                                     "Art/Minigames/Wheel/Lightbulb",
                                                     {LightsRadius * std::sin(a), LightsRadius * std::cos(a)}, {32, 32}));
  }
  // Centred on the top of the rim, at 60 + 300 = 360, and parented to the panel so that it does
  // not turn with the disk.
  UiParts::CreateImage("Pointer", panel, "Art/Minigames/Wheel/Pointer", {0, WheelPosition.y + WheelSize / 2}, {80, 100});

  // The minutes of a time skip in the game's language.
  window->timeAlias = engine::LocalizationManager::GetTranslation("UIMetaTexts/MINUTES");
  // Unlike timeAlias, which receives text translated once while this builder runs, these fields
  // hold localization terms.
  window->videoAlias = "UIMetaTexts/VIDEO_SPINS";
  window->willBeAvailableAlias = "UIMetaTexts/WILL_OPEN";
  window->spinPriceAlias = "Buttons/SPIN_FOR";
  window->attempts = WindowTemplate::CreateLabel("Attempts", panel, "", {-250, -300}, {500, 60}, TextFontSize);
  window->timeLeft = WindowTemplate::CreateLabel("TimeLeft", panel, "", {250, -300}, {500, 60}, TextFontSize);
  window->resultAlias = "UIMetaTexts/WHEEL_WON";
  window->resultText = WindowTemplate::CreateLabel("Result", panel, "", {0, 390}, {900, 60}, TextFontSize);

  // The empty last argument means that no click action is attached here; of the buttons made by
  // this builder, only the close button gets its handler on the spot.
  engine::ui::Button* spin = WindowTemplate::CreateButton("SpinButton", panel, "Buttons/SPIN", {-220, -410}, ButtonSize, {});
  spin->gameObject()->AddComponent<GameCore::Audio::PointerClickTrigger>();
  window->spinButton = spin;
  window->spinButtonImages.push_back(spin->image());
  window->disabledMaterial = "Materials/UI/Grayscale";
  GameCore::UI::IAPRequestButton* paid = UiParts::CreateGemsButton("SpinForCoins", panel, "", {220, -410}, ButtonSize);
  paid->gameObject()->AddComponent<GameCore::Audio::PointerClickTrigger>();
  window->spinForCoins = paid;
  // The price label is the paid button's own caption, created empty above.
  window->spinPrice = UiParts::LabelOf(paid);

  WindowTemplate::CreateButtonWithText("CloseButton", panel, "X", {500, 450}, {80, 80},
                                       engine::Bind<&WindowBack::OnCloseClick>(bar));
  return window->gameObject();
}

}  // namespace

void WheelWindowTemplate::Register() {
  // Capturing by reference outlives the loop only because each row belongs to the static array; a
  // copied loop variable would leave the builder with a dangling reference.
  for (const SectorKind& kind : Sectors) UiParts::RegisterTemplate(SectorPath(kind), [&kind] { return BuildSector(kind); });
  UiParts::RegisterTemplate(WindowsManager::WindowPath(WindowsList::WheelWindow), &BuildWheelWindow);
}

}  // namespace UI::Windows::Wheel
