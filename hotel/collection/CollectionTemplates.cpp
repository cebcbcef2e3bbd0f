/*
 * Builds the collection window in code: a chest shop tab, a girls tab with an avatar grid and a
 * page for one girl, and a help popup. Register puts the window and the avatar template under
 * their resource paths. The window builder works from the outside in, because each helper needs
 * its parent, and a tab also needs the page it switches. Along the way it stores the created
 * objects in the fields of CollectionWindow and GirlPage, and binds the buttons to methods of the
 * object that owns the action.
 */
#include "hotel/collection/CollectionTemplates.h"

#include <string>

#include "framework/ui/buttons/DisableButton.h"
#include "framework/ui/window/TabItem.h"
#include "framework/ui/window/WindowBack.h"
#include "framework/ui/window/WindowsList.h"
#include "framework/ui/window/WindowsManager.h"
#include "framework/ui/windows/WindowTemplate.h"
#include "hotel/collection/CollectionWindow.h"
#include "hotel/collection/GirlPage.h"
#include "hotel/collection/HelpPopup.h"
#include "hotel/collection/views/PuzzleViewTemplates.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/controls/ScrollRect.h"
#include "platform/ui/core/AccessibleLabel.h"
#include "platform/ui/layout/GridLayoutGroup.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"

namespace UI::Windows {
namespace {

using engine::Vector2;
using GameCore::UI::WindowSystem::TabItem;
using GameCore::UI::WindowSystem::WindowBack;
using GameCore::UI::WindowSystem::WindowsList;
using GameCore::UI::WindowSystem::WindowsManager;
using GameCore::UI::WindowSystem::WindowTabs;
using GameCore::UI::WindowSystem::WindowTemplate;
using UI::Puzzles::PuzzleViewTemplates;

constexpr engine::Color LineNameColor{1, 0.8f, 0.3f, 1};

engine::ui::RectTransform* Rect(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size) {
  return PuzzleViewTemplates::Rect(name, parent, position, size);
}

// Fixing the column count makes further children start new rows instead of widening the grid.
// Callers have to choose cells that fit: the width needed is columns * cell + (columns - 1) * 16.
engine::ui::GridLayoutGroup* Grid(engine::ui::RectTransform* rect, Vector2 cell, int columns) {
  auto* grid = rect->gameObject()->AddComponent<engine::ui::GridLayoutGroup>();
  grid->SetCellSize(cell);
  grid->SetSpacing({16, 16});
  grid->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(columns);
  grid->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
  return grid;
}

TabItem* Tab(const std::string& name, engine::Transform* parent, const std::string& term, Vector2 position,
             engine::GameObject* page) {
  // The button has no click action of its own; it is handed to the TabItem together with the page.
  engine::ui::Button* button = WindowTemplate::CreateButton(name, parent, term, position, {300, 80}, {});
  auto* tab = button->gameObject()->AddComponent<TabItem>();
  tab->button = button;
  tab->image = button->gameObject()->GetComponent<engine::ui::Image>();
  // This relies on CreateButton naming its text child "Label". The result of Find is used
  // directly, so that name has to stay the same in both places.
  tab->text = button->transform()->Find("Label")->gameObject()->GetComponent<engine::ui::Text>();
  tab->content = page;
  return tab;
}

// Makes one attribute line at x = 0; BuildGirlPage moves it into its column afterwards. The label
// starts empty, and the term is kept in nameAlias and not set as text.
UI::Puzzles::NameValuePair Line(const std::string& name, engine::Transform* parent, const std::string& term, float y) {
  UI::Puzzles::NameValuePair pair;
  pair.color = LineNameColor;
  pair.nameAlias = term;
  pair.component = WindowTemplate::CreateLabel(name, parent, "", {0, y}, {520, 44}, 28);
  // Rich text lets one label show parts in different colours, such as a name in LineNameColor
  // beside a plain value.
  pair.component->SetSupportRichText(true);
  return pair;
}

UI::Puzzles::GirlPage* BuildGirlPage(engine::Transform* parent, CollectionWindow* window) {
  auto* rect = Rect("GirlPage", parent, {0, -40}, {1600, 760});
  auto* page = rect->gameObject()->AddComponent<UI::Puzzles::GirlPage>();
  // The card only backs the left column. The portrait and the labels are children of `rect`, so
  // the card's vertical layout does not move them and their positions here are final.
  auto* card = Rect("Card", rect, {-520, 0}, {560, 740});
  page->layoutGroup = card->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
  auto* portrait = Rect("Portrait", rect, {-520, 190}, {240, 320});
  page->avatar = portrait->gameObject()->AddComponent<engine::ui::Image>();
  page->avatarAtlas = engine::Resources::Load<engine::SpriteAtlas>("Art/Puzzles/Portraits");
  page->defaultAvatar = engine::Resources::Load<engine::Sprite>("Art/Puzzles/LockedPortrait");
  page->girlName = WindowTemplate::CreateLabel("Name", rect, "", {-520, 10}, {520, 50}, 36);
  WindowTemplate::CreateTermLabel("RoomTitle", rect, "UIMetaTexts/ROOM", {-600, -40}, {200, 44}, 28);
  page->roomLabel = WindowTemplate::CreateLabel("Room", rect, "", {-460, -40}, {100, 44}, 28);
  page->heightAlias = Line("Height", rect, "UIMetaTexts/GIRL_HEIGHT", -90);
  page->weightAlias = Line("Weight", rect, "UIMetaTexts/GIRL_WEIGHT", -135);
  page->complexionAlias = Line("Complexion", rect, "UIMetaTexts/GIRL_COMPLEXION", -180);
  page->bodyTypeAlias = Line("BodyType", rect, "UIMetaTexts/GIRL_BODY_TYPE", -225);
  // Only x changes, and each line keeps the height it was made with: the height line goes from (0,
  // -90) to (-520, -90). A new attribute line has to join this list, or it stays in the middle of
  // the page.
  for (auto* line : {&page->heightAlias, &page->weightAlias, &page->complexionAlias, &page->bodyTypeAlias})
    static_cast<engine::ui::RectTransform*>(line->component->transform())->SetAnchoredPosition(
        {-520, static_cast<engine::ui::RectTransform*>(line->component->transform())->anchoredPosition().y});
  page->descriptionCount = WindowTemplate::CreateLabel("DescriptionCount", rect, "", {-520, -275}, {200, 40}, 28);
  // Each row gets a story label and a locked note at the same place, so either can stand there.
  // Both lists grow together, and index i means the same story in each. The rows lie at y = -320
  // and -365, while the object names count from 1.
  for (int i = 0; i < 2; ++i) {
    const float y = -320.0f - 45.0f * i;
    page->descriptions.emplace_back(
        WindowTemplate::CreateLabel("Description" + std::to_string(i + 1), rect, "", {-520, y}, {540, 44}, 26));
    page->descriptionsLocked.emplace_back(WindowTemplate::CreateTermLabel(
        "Locked" + std::to_string(i + 1), rect, "UIMetaTexts/GIRL_STORY_LOCKED", {-520, y}, {540, 44}, 26));
  }
  page->puzzleView = PuzzleViewTemplates::BuildPuzzleView(rect, {250, 120});
  WindowTemplate::CreateTermLabel("PictureTitle", rect, "UIMetaTexts/PICTURE", {200, -200}, {160, 50}, 32);
  page->numberText = WindowTemplate::CreateLabel("Picture", rect, "", {310, -200}, {80, 50}, 32);
  // Returns the DisableButton and not the button, so the page turns an arrow on or off through
  // that component. Only the button's image is listed for the grey material; the arrow sign is
  // not.
  auto makeArrow = [&](const std::string& name, const std::string& text, float x, engine::Action<> click) {
    engine::ui::Button* button = WindowTemplate::CreateButtonWithText(name, rect, text, {x, -200}, {100, 80}, click);
    auto* gate = button->gameObject()->AddComponent<GameCore::UI::DisableButton>();
    gate->button = button;
    gate->normalMaterial = "";
    gate->grayScaleMaterial = PuzzleViewTemplates::DisabledMaterial;
    gate->grayScaleItems = {button->gameObject()->GetComponent<engine::ui::Image>()};
    return gate;
  };
  page->previous = makeArrow("Previous", "<", 20, engine::Bind<&UI::Puzzles::GirlPage::PreviousPuzzle>(page));
  page->next = makeArrow("Next", ">", 460, engine::Bind<&UI::Puzzles::GirlPage::NextPuzzle>(page));
  page->buy = WindowTemplate::CreateButton("BuyChest", rect, "Buttons/GIRL_CHEST", {250, -300}, {360, 80},
                                           engine::Bind<&UI::Puzzles::GirlPage::BuyChest>(page));
  // Going back is bound to the window and not to the page, because the window holds both the
  // avatar grid and this page.
  WindowTemplate::CreateButton("Back", rect, "Buttons/BACK", {600, -300}, {200, 80},
                               engine::Bind<&CollectionWindow::OnBackClicked>(window));
  // The page covers nearly the same area as the avatar grid beside it in the tree, so it starts
  // hidden to leave the grid usable.
  rect->gameObject()->SetActive(false);
  return page;
}

HelpPopup* BuildHelp(engine::Transform* parent) {
  auto* help = WindowTemplate::CreateRoot<HelpPopup>("HelpPopup");
  engine::ui::AccessibleLabel::On(help->gameObject(), "Labels/HELP");
  // CreateRoot makes a free-standing object, so it is attached afterwards. Passing false keeps its
  // local placement, which then counts relative to the window.
  help->transform()->SetParent(parent, false);
  engine::Transform* panel = WindowTemplate::CreatePanel(help->transform(), {900, 400})->transform();
  help->infoText = WindowTemplate::CreateLabel("Text", panel, "", {0, 40}, {840, 240}, 32);
  WindowTemplate::CreateButton("OkButton", panel, "Buttons/OK", {0, -140}, {260, 80},
                               engine::Bind<&HelpPopup::Disable>(help));
  // The popup is built together with the window and only hidden, so the window can show it without
  // loading anything. OK is bound to HelpPopup::Disable.
  help->gameObject()->SetActive(false);
  return help;
}

engine::GameObject* BuildCollectionWindow() {
  auto* window = WindowTemplate::CreateRoot<CollectionWindow>(WindowsList::Collection);
  WindowBack* bar = WindowTemplate::CreateBar(window);
  engine::Transform* panel = WindowTemplate::CreatePanel(bar->transform(), {1700, 1000})->transform();
  bar->tittleLbl = WindowTemplate::CreateTermLabel("Title", panel, "Buttons/COLLECTION", {0, 450}, {900, 70}, 48);

  // Tab 0: the chest shop.
  auto* shopPage = Rect("ChestShop", panel, {0, -60}, {1600, 780});
  engine::ui::AccessibleLabel::On(shopPage->gameObject(), "Labels/CHEST_SHOP");
  auto* viewport = Rect("Viewport", shopPage, {0, 0}, {1600, 780});
  auto* content = Rect("Content", viewport, {0, 0}, {1600, 780});
  // Five columns need 5 * 300 + 4 * 16 = 1564 of the 1600 available. Two rows take 2 * 360 + 16 =
  // 736 of the 780 in height, so eleven or more cards run past the viewport.
  Grid(content, {300, 360}, 5);
  auto* scroll = shopPage->gameObject()->AddComponent<engine::ui::ScrollRect>();
  scroll->SetViewport(viewport);
  scroll->SetContent(content);
  // The columns fit in the width, so the shop scrolls only up and down.
  scroll->SetHorizontal(false);
  window->shopScrollRect = scroll;
  window->shopScrollContent = content;
  // The window gets template paths for its two kinds of shop card, not objects, so no card exists
  // in the shop yet.
  window->shopItem = UI::Puzzles::IChestShopCard::GenericTemplatePath;
  window->shopNamedItem = UI::Puzzles::IChestShopCard::NamedTemplatePath;

  // Tab 1: the girls.
  auto* girlsPage = Rect("Girls", panel, {0, 0}, {1700, 1000});
  auto* grid = Rect("Avatars", girlsPage, {0, -60}, {1600, 760});
  // Seven columns need 7 * 180 + 6 * 16 = 1356 of 1600.
  Grid(grid, {180, 230}, 7);
  // The same grid is stored twice, as the game object here and as the transform on the next line.
  // If the grid is ever wrapped in a scroll area, the two may have to point to different objects.
  window->collectionView = grid->gameObject();
  window->avatarScrollContent = grid;
  // This has to be the path that Register uses for BuildAvatarView.
  window->avatarView = CollectionTemplates::AvatarViewPath;
  window->girlInfo = BuildGirlPage(girlsPage, window);

  auto* tabRow = Rect("Tabs", panel, {0, 370}, {1000, 90});
  auto* tabs = tabRow->gameObject()->AddComponent<WindowTabs>();
  tabs->_color = {0.8f, 0.8f, 0.8f, 1};
  tabs->_selectedColor = {1, 0.9f, 0.3f, 1};
  // The order gives the tabs their numbers: the shop is 0 and the girls are 1. The centres are 340
  // apart and each button is 300 wide, which leaves a gap of 40.
  tabs->tabItems = {Tab("ShopTab", tabRow, "UIMetaTexts/CHEST_SHOP", {-170, 0}, shopPage->gameObject()),
                    Tab("GirlsTab", tabRow, "UIMetaTexts/GIRLS", {170, 0}, girlsPage->gameObject())};
  // Index 1 makes the girls the default tab. The line has to follow the assignment of tabItems,
  // since the list has no such element before it.
  tabs->defaultTab = tabs->tabItems[1];
  window->tabs = tabs;

  WindowTemplate::CreateButtonWithText("HelpButton", panel, "?", {-760, 450}, {80, 80},
                                       engine::Bind<&CollectionWindow::OnHelpClick>(window));
  WindowTemplate::CreateButtonWithText("CloseButton", panel, "X", {760, 450}, {80, 80},
                                       engine::Bind<&CollectionWindow::OnCloseClick>(window));
  // The help popup hangs under the window itself and not under the panel, so it is placed
  // independently of the panel's layout.
  window->helpPopup = BuildHelp(window->transform());
  return window->gameObject();
}

// Wraps the shared builder in a function without arguments, the form RegisterPrefab is given here.
// The tile card of the chest popup uses the same BuildAvatarView, so a change to that builder
// shows in both places.
engine::GameObject* BuildAvatarView() {
  return PuzzleViewTemplates::BuildAvatarView(nullptr, {0, 0})->gameObject();
}

}  // namespace

// Has to run before the window is opened. The avatar path is registered as well, because the
// window knows its avatars only by that path.
void CollectionTemplates::Register() {
  engine::Resources::RegisterPrefab(AvatarViewPath, &BuildAvatarView);
  engine::Resources::RegisterPrefab(WindowsManager::WindowPath(WindowsList::Collection), &BuildCollectionWindow);
}

}  // namespace UI::Windows
