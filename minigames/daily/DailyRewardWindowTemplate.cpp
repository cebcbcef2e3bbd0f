/*
 * Assembles the daily reward window and its tile from code and registers both builders under
 * template paths. Each builder creates a root object, hangs the visible parts under it and stores
 * the parts in the public fields of the component on that root, so the component can reach them
 * without searching. The window does not call the tile builder; it asks for the tile by path,
 * which ties the two registrations together.
 */
#include "minigames/daily/DailyRewardWindowTemplate.h"

#include <initializer_list>

#include "framework/ui/window/WindowBack.h"
#include "framework/ui/window/WindowsList.h"
#include "framework/ui/window/WindowsManager.h"
#include "framework/ui/windows/WindowTemplate.h"
#include "minigames/common/UiParts.h"
#include "minigames/daily/DailyRewardView.h"
#include "minigames/daily/DailyRewardWindow.h"
#include "platform/ui/layout/GridLayoutGroup.h"

namespace UI::Windows::DailyReward {
namespace {

using GameCore::UI::WindowSystem::WindowBack;
using GameCore::UI::WindowSystem::WindowsList;
using GameCore::UI::WindowSystem::WindowsManager;
using GameCore::UI::WindowSystem::WindowTemplate;
using Minigames::UiParts;
using engine::Vector2;

constexpr Vector2 PanelSize{1400, 1000};
constexpr Vector2 TileSize{170, 170};
constexpr int TitleFontSize = 48;
constexpr int TileFontSize = 28;

// Keeps the order of the paths, since an icon's position is its subtype. A repeated path, as for
// the multipliers below, lets subtypes 0, 1 and 2 share one picture instead of running past the
// end.
DailyRewardView::IconVariants Icons(std::initializer_list<const char*> paths) {
  DailyRewardView::IconVariants variants;
  for (const char* path : paths) variants.icons.emplace_back(UiParts::Sprite(path));
  return variants;
}

engine::GameObject* BuildTile() {
  auto* root = UiParts::CreateRect("DailyRewardView", nullptr, {0, 0}, TileSize);
  auto* view = root->gameObject()->AddComponent<DailyRewardView>();
  view->backImage = root->gameObject()->AddComponent<engine::ui::Image>();
  view->bgSprite = UiParts::Sprite("Art/Minigames/Daily/Tile");
  view->bgGoldSprite = UiParts::Sprite("Art/Minigames/Daily/TileGold");
  view->bgDisabledSprite = UiParts::Sprite("Art/Minigames/Daily/TileDisabled");
  // By reward type (Booster, TimeSkip, Currency, CurrencyMultiplier, CurrencyFutureMultiplier), then subtype.
  view->icons = {
      Icons({"Art/Minigames/Rewards/Chest0", "Art/Minigames/Rewards/Chest1", "Art/Minigames/Rewards/Chest2"}),
      Icons({"Art/Minigames/Rewards/TimeSkip"}),
      Icons({"Art/Minigames/Rewards/Coins", "Art/Minigames/Rewards/Hearts", "Art/Minigames/Rewards/Crystals"}),
      Icons({"Art/Minigames/Rewards/Multiplier", "Art/Minigames/Rewards/Multiplier", "Art/Minigames/Rewards/Multiplier"}),
      Icons({"Art/Minigames/Rewards/FutureMultiplier"}),
  };
  view->Image = UiParts::CreateImage("Icon", root, "", {0, 25}, {80, 80});
  view->rewardText = WindowTemplate::CreateLabel("RewardText", root, "", {0, -45}, {160, 40}, TileFontSize);
  // Both tags cover the whole tile and put their label on the same spot, so a tile showing both at
  // once would draw the two words over each other.
  auto* collected = UiParts::CreateRect("CollectedTag", root, {0, 0}, TileSize);
  WindowTemplate::CreateTermLabel("Label", collected, "UIMetaTexts/COLLECTED", {0, 60}, {160, 36}, 24);
  view->collectedTag = collected->gameObject();
  auto* selected = UiParts::CreateRect("SelectedTag", root, {0, 0}, TileSize);
  WindowTemplate::CreateTermLabel("Label", selected, "UIMetaTexts/TODAY", {0, 60}, {160, 36}, 24);
  view->selectedTag = selected->gameObject();
  return root->gameObject();
}

engine::GameObject* BuildDailyRewardWindow() {
  auto* window = WindowTemplate::CreateRoot<DailyRewardWindow>(WindowsList::DailyRewardWindow);
  WindowBack* bar = WindowTemplate::CreateBar(window);
  engine::Transform* panel = WindowTemplate::CreatePanel(bar->transform(), PanelSize)->transform();
  bar->tittleLbl =
      WindowTemplate::CreateTermLabel("Title", panel, "UIMetaHeads/DAILY_REWARD", {0, 450}, {900, 70}, TitleFontSize);
  // Found by the same constant that Register uses for BuildTile, so a changed path stays in step
  // in both places.
  window->rewardViewTemplate = UiParts::Template(DailyRewardWindowTemplate::TilePath);
  auto* content = UiParts::CreateRect("Rewards", panel, {0, 30}, {1300, 740});
  auto* grid = content->gameObject()->AddComponent<engine::ui::GridLayoutGroup>();
  grid->SetCellSize(TileSize);
  grid->SetSpacing({10, 10});
  // With this constraint the count below is the number of columns, that is, of tiles in one row.
  // Seven tiles need 7 * 170 + 6 * 10 = 1250 of the 1300 units of width; an eighth would need
  // 1430. Four rows take 710 of the 740 units of height.
  grid->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(DailyRewardView::RowCount);
  grid->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
  window->rewardContent = content;
  window->collectTextAlias = "Buttons/COLLECT";
  // No click action is passed here. The window component gets the button and its label instead,
  // along with the term key for the text.
  engine::ui::Button* collect =
      WindowTemplate::CreateButtonWithText("CollectButton", panel, "", {0, -420}, {420, 100}, {});
  window->collectButton = collect;
  window->collectText = UiParts::LabelOf(collect);
  WindowTemplate::CreateButtonWithText("CloseButton", panel, "X", {650, 450}, {80, 80},
                                       engine::Bind<&WindowBack::OnCloseClick>(bar));
  return window->gameObject();
}

}  // namespace

// Passes the builder functions, not finished objects. A window needs its tile, so the two are
// registered together.
void DailyRewardWindowTemplate::Register() {
  UiParts::RegisterTemplate(TilePath, &BuildTile);
  UiParts::RegisterTemplate(WindowsManager::WindowPath(WindowsList::DailyRewardWindow), &BuildDailyRewardWindow);
}

}  // namespace UI::Windows::DailyReward
