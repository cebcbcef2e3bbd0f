/*
 * Builds the slot scene's windows and the two lose popups in code. Register ties each window path
 * to a builder function. A builder creates the root with its window component, adds a bar and a
 * panel, lays out the children by position and size, and stores the parts that change later in the
 * window's public fields. The window classes fill those fields with balances, icons and names when
 * they run. Prices, chip amounts and payouts come from the tables in SlotWindowTemplates, so the
 * texts and the values used follow the same numbers.
 */
#include "slots/windows/SlotWindowTemplates.h"

#include <string>

#include "framework/ui/window/WindowBack.h"
#include "framework/ui/window/WindowsList.h"
#include "framework/ui/window/WindowsManager.h"
#include "framework/ui/windows/WindowTemplate.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/SpriteAtlas.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/core/AccessibleLabel.h"
#include "slots/model/SlotsType.h"
#include "slots/scene/SlotUiParts.h"
#include "slots/windows/AliceBonusGameWindow.h"
#include "slots/windows/ChipsPurchaseWindow.h"
#include "slots/windows/SlotsInfoWindow.h"
#include "slots/windows/WildWestBonusGameWindow.h"

namespace UI::Windows {
namespace {

using Gameplay::Slots::SlotUiParts;
using GameCore::UI::WindowSystem::WindowBack;
using GameCore::UI::WindowSystem::WindowsList;
using GameCore::UI::WindowSystem::WindowsManager;
using GameCore::UI::WindowSystem::WindowTemplate;
using Tavrin::MiniGames::Slots::Data::SlotsType;

// The themes that get an icon set in the pay table. Opening the pay table for a theme left out of
// this list logs an error and leaves its icons unset.
constexpr SlotsType Themes[] = {SlotsType::Egypt, SlotsType::Underwater, SlotsType::RoyalKing,
                                SlotsType::Alice, SlotsType::Heavenly,   SlotsType::WildWest};

engine::GameObject* BuildChipsPurchaseWindow() {
  auto* window = WindowTemplate::CreateRoot<ChipsPurchaseWindow>(WindowsList::ChipsPurchaseWindow);
  WindowBack* bar = WindowTemplate::CreateBar(window);
  engine::Transform* panel = WindowTemplate::CreatePanel(bar->transform(), {1200, 800})->transform();
  bar->tittleLbl = WindowTemplate::CreateTermLabel("Title", panel, "UIMetaHeads/BUY_CHIPS", {0, 330}, {900, 70}, 48);
  WindowTemplate::CreateTermLabel("BalanceCaption", panel, "UIMetaTexts/CHIPS", {-150, 230}, {300, 50}, 32);
  // Starts empty; ChipsPurchaseWindow::Update writes the balance once Init or a purchase has set
  // it.
  window->chipsBalance = WindowTemplate::CreateLabel("ChipsBalance", panel, "", {150, 230}, {300, 50}, 32);
  engine::ui::AccessibleLabel::On(window->chipsBalance->gameObject(), "Labels/CHIPS");
  // The cards stand at x -380, 0 and 380, which leaves 40 between cards 340 wide. A fourth offer
  // would land at 760, beyond the panel's half width of 600, so adding one means changing the
  // layout too.
  float x = -380;
  for (const auto& offer : SlotWindowTemplates::Offers) {
    // The chip amount makes the object name, for example "Offer1000", so the names stay distinct
    // only while the amounts differ.
    auto* card = SlotUiParts::CreateRect("Offer" + std::to_string(offer[1]), panel, {x, 0}, {340, 360});
    WindowTemplate::CreateLabel("Chips", card, "$" + std::to_string(offer[1]), {0, 100}, {320, 60}, 40);
    ChipsPurchaseWindow::ChipsPurchaseItem item;
    // The price and amount come from the same row as the card's texts, so what the card shows is
    // what Purchase uses. For the first row that is 10 crystals for 1000 chips.
    item.price = offer[0];
    item.amount = offer[1];
    // No click handler is attached here. The window adds it in OnAppear, using the item's position
    // in the list as the offer index.
    item.button = SlotUiParts::CreateGemsButton("Buy", card, std::to_string(offer[0]) + " crystals", {0, -100},
                                                {300, 90});
    window->items.push_back(item);
    x += 380;
  }
  WindowTemplate::CreateButton("ShopButton", panel, "Buttons/CRYSTALS", {-250, -320}, {360, 90},
                               engine::Bind<&ChipsPurchaseWindow::OpenShopWindow>(window));
  WindowTemplate::CreateButtonWithText("CloseButton", panel, "X", {550, 350}, {80, 80},
                                       engine::Bind<&WindowBack::OnCloseClick>(bar));
  return window->gameObject();
}

// The sprites in a theme's atlas are named by number: 0 to 8 are the paying icons, 9 the wild, 10
// the bonus and 11 the free spin. A missing atlas gives null, which the icon sets keep as an empty
// reference.
engine::Sprite* IconSprite(SlotsType theme, int id) {
  const std::string atlas = "Art/Slots/" + Tavrin::MiniGames::Slots::Data::ToString(theme) + "/Icons";
  engine::SpriteAtlas* icons = engine::Resources::Load<engine::SpriteAtlas>(atlas);
  return icons ? icons->GetSprite(std::to_string(id)) : nullptr;
}

// "3 in a row: x40" and so on, one line each.
std::string PayoutsText(const int (&pays)[3]) {
  std::string text;
  // The count runs from 3 to 5 while the row is indexed from 0, hence count - 3. The row {40, 150,
  // 750} gives three lines pairing 3 with 40, 4 with 150 and 5 with 750. A line break goes in only
  // before the second and third lines, so the text has no blank line at either end.
  for (int count = 3; count <= 5; ++count) {
    if (!text.empty()) text += "\n";
    // The translation serves as the format string and receives the count first, then the pay. It
    // is looked up while the window is being built.
    text += engine::Format(engine::LocalizationManager::GetTranslation("UIMetaTexts/PAYTABLE_PAYS"), count,
                           pays[count - 3]);
  }
  return text;
}

engine::GameObject* BuildSlotsInfoWindow() {
  auto* window = WindowTemplate::CreateRoot<Slots::SlotsInfoWindow>(WindowsList::SlotsInfoWindow);
  WindowBack* bar = WindowTemplate::CreateBar(window);
  engine::Transform* panel = WindowTemplate::CreatePanel(bar->transform(), {1500, 900})->transform();
  bar->tittleLbl = WindowTemplate::CreateTermLabel("Title", panel, "UIMetaHeads/PAYTABLE", {0, 380}, {900, 70}, 48);
  // Page 1: the nine icons pay from the left on the 40 lines.
  auto* icons = SlotUiParts::CreateRect("Page1", panel, {0, 0}, {1400, 640});
  WindowTemplate::CreateTermLabel("Text", icons, "UIMetaTexts/PAYTABLE_LINES", {0, 260}, {1300, 80}, 32);
  for (int id = 0; id < 9; ++id) {
    // Nine columns 140 apart run from -560 to 560, which centres them on the page; with images 120
    // wide, 20 is left between neighbours.
    const float x = -560.0f + 140.0f * static_cast<float>(id);
    // The images are created without a picture because the theme is not known yet.
    // SlotsInfoWindow::Init sets them by position, so they must be added in id order.
    window->icons.emplace_back(SlotUiParts::CreateImage("Icon" + std::to_string(id), icons, "", {x, 60}, {120, 120}));
    // "I0" to "I8" are fallback names. Init replaces one only when the theme's sprite exists and
    // has a label.
    window->iconNames.emplace_back(
        WindowTemplate::CreateLabel("Name" + std::to_string(id), icons, "I" + std::to_string(id), {x, -30}, {130, 40}, 26));
    // The payouts are the same for every theme and are written once here. Row id of Payouts must
    // therefore describe icon id in all the atlases.
    WindowTemplate::CreateLabel("Pays" + std::to_string(id), icons, PayoutsText(SlotWindowTemplates::Payouts[id]),
                                {x, -130}, {130, 120}, 20);
  }
  // Page 2: the special icons.
  auto* specials = SlotUiParts::CreateRect("Page2", panel, {0, 0}, {1400, 640});
  window->wildIcon = SlotUiParts::CreateImage("Wild", specials, "", {-450, 150}, {140, 140});
  WindowTemplate::CreateTermLabel("WildText", specials, "UIMetaTexts/PAYTABLE_WILD", {150, 170}, {1000, 60}, 30);
  // The wild's pays sit in row 9, after the nine icons, and give 80, 300 and 1500.
  WindowTemplate::CreateLabel("WildPays", specials,
                              PayoutsText(SlotWindowTemplates::Payouts[SlotWindowTemplates::WildPayouts]), {150, 110},
                              {1000, 60}, 20);
  // The bonus icon and its text share one parent, so Init can hide the whole line with a single
  // call. The lines above and below have fixed positions and do not move when it is hidden.
  auto* bonus = SlotUiParts::CreateRect("BonusInfo", specials, {0, 0}, {1400, 140});
  window->bonusInfo = bonus->gameObject();
  window->bonusIcon = SlotUiParts::CreateImage("Bonus", bonus, "", {-450, 0}, {140, 140});
  WindowTemplate::CreateTermLabel("BonusText", bonus, "UIMetaTexts/PAYTABLE_BONUS", {150, 0}, {1000, 80}, 30);
  window->freeSpinIcon = SlotUiParts::CreateImage("FreeSpin", specials, "", {-450, -150}, {140, 140});
  WindowTemplate::CreateTermLabel("FreeSpinText", specials, "UIMetaTexts/PAYTABLE_FREE", {150, -150}, {1000, 80}, 30);
  // The order here is the page order that GoToPage indexes. The arrows work from the size of this
  // list, so a further page only has to be appended.
  window->pages = {icons->gameObject(), specials->gameObject()};
  // The arrows are kept as objects, not buttons, because GoToPage shows and hides them at the
  // first and last page.
  window->prevButton = WindowTemplate::CreateButtonWithText("PrevButton", panel, "<", {-650, -380}, {100, 90},
                                                            engine::Bind<&Slots::SlotsInfoWindow::PrevPage>(window))
                           ->gameObject();
  window->nextButton = WindowTemplate::CreateButtonWithText("NextButton", panel, ">", {650, -380}, {100, 90},
                                                            engine::Bind<&Slots::SlotsInfoWindow::NextPage>(window))
                           ->gameObject();
  WindowTemplate::CreateButtonWithText("CloseButton", panel, "X", {700, 400}, {80, 80},
                                       engine::Bind<&WindowBack::OnCloseClick>(bar));
  // A set is prepared for each theme, since the one to show is chosen only when Init reads its
  // arguments.
  for (SlotsType theme : Themes) {
    Slots::SlotTypeIcons set;
    set.type = theme;
    // A sprite that is not found still takes its place in the list, so the icons after it stay
    // matched to their images and names.
    for (int id = 0; id < 9; ++id) set.icons.emplace_back(IconSprite(theme, id));
    set.wildIcon = IconSprite(theme, 9);
    // Left empty for a theme without a bonus game. Init takes the empty icon as the sign to hide
    // the bonus line.
    if (Tavrin::MiniGames::Slots::Data::HasBonusGame(theme)) set.bonusIcon = IconSprite(theme, 10);
    set.freeSpinIcon = IconSprite(theme, 11);
    window->slotTypeIcons.push_back(set);
  }
  return window->gameObject();
}

// The parts both lose popups share.
template <class T>
T* BuildLosePopup(const char* key, engine::Transform*& panelOut) {
  // T has to be usable as a BonusGameLoseWindow, because the buttons bind to that class's methods,
  // and it must offer the fields set below. The key names the popup's root. The panel is handed
  // back through panelOut so that each caller can add its own title and texts.
  auto* window = WindowTemplate::CreateRoot<T>(key);
  WindowBack* bar = WindowTemplate::CreateBar(window);
  engine::Transform* panel = WindowTemplate::CreatePanel(bar->transform(), {1000, 700})->transform();
  WindowTemplate::CreateTermLabel("WinCaption", panel, "UIMetaTexts/WIN", {-150, 160}, {300, 50}, 34);
  window->winText = WindowTemplate::CreateLabel("Win", panel, "", {150, 160}, {300, 60}, 40);
  // Both button groups take the same place on the panel, so they would overlap if shown together.
  // This one is left visible, and the other is switched off once it has been filled.
  auto* first = SlotUiParts::CreateRect("FirstLoseButtons", panel, {0, -120}, {900, 300});
  window->firstLoseButtons = first->gameObject();
  WindowTemplate::CreateButton("LastChanceButton", first, "Buttons/LAST_CHANCE", {-220, 40}, {380, 90},
                               engine::Bind<&UI::Windows::Slots::BonusGameLoseWindow::LastChance>(window));
  WindowTemplate::CreateButton("TakeButton", first, "Buttons/TAKE_AND_EXIT", {220, 40}, {380, 90},
                               engine::Bind<&UI::Windows::Slots::BonusGameLoseWindow::TakeAndExit>(window));
  auto* later = SlotUiParts::CreateRect("SecondLoseButtons", panel, {0, -120}, {900, 300});
  window->secondLoseButtons = later->gameObject();
  // The button starts without text. Its label is stored as continuePriceText, so the price can be
  // written after the popup is built.
  auto* gems = SlotUiParts::CreateGemsButton("ContinueButton", later, "", {-220, 40}, {380, 90});
  gems->onClick().AddListener(engine::Bind<&UI::Windows::Slots::BonusGameLoseWindow::Continue>(window));
  window->continueButton = gems;
  window->continuePriceText = SlotUiParts::LabelOf(gems);
  WindowTemplate::CreateButton("TakeButton", later, "Buttons/TAKE_AND_EXIT", {220, 40}, {380, 90},
                               engine::Bind<&UI::Windows::Slots::BonusGameLoseWindow::TakeAndExit>(window));
  WindowTemplate::CreateButton("ShopButton", later, "Buttons/CRYSTALS", {-220, -80}, {380, 90},
                               engine::Bind<&UI::Windows::Slots::BonusGameLoseWindow::OpenShopWindow>(window));
  WindowTemplate::CreateButton("ExitButton", later, "Buttons/EXIT", {220, -80}, {380, 90},
                               engine::Bind<&UI::Windows::Slots::BonusGameLoseWindow::Exit>(window));
  // Hidden only after its children are in place, so the popup opens with the first group.
  later->gameObject()->SetActive(false);
  panelOut = panel;
  return window;
}

engine::GameObject* BuildAlicePopup() {
  engine::Transform* panel = nullptr;
  auto* window = BuildLosePopup<Slots::AliceBonusGameWindow>(WindowsList::AliceBonusGameWindow, panel);
  // This title starts empty and is stored twice, as the window's own title and as the bar's. Both
  // refer to the same label, so text set through one shows for the other.
  window->title = WindowTemplate::CreateLabel("Title", panel, "", {0, 280}, {900, 70}, 48);
  window->back->tittleLbl = window->title;
  return window->gameObject();
}

engine::GameObject* BuildWildWestPopup() {
  engine::Transform* panel = nullptr;
  auto* window = BuildLosePopup<Slots::WildWestBonusGameWindow>(WindowsList::WildWestBonusGameWindow, panel);
  // The bar is not returned by BuildLosePopup, so it is reached through window->back, which must
  // be set by then. Unlike Alice's, this title is a fixed translated term.
  window->back->tittleLbl =
      WindowTemplate::CreateTermLabel("Title", panel, "UIMetaTexts/OUT_OF_SHOTS", {0, 280}, {900, 70}, 48);
  // Starts empty, at height 60 between the win line at 160 and the buttons below.
  window->continueText = WindowTemplate::CreateLabel("ContinueText", panel, "", {0, 60}, {900, 50}, 32);
  return window->gameObject();
}

}  // namespace

// Has to run before any of these windows is loaded by path. Each path is made from the same
// WindowsList key that its builder gives to the root, so the two must be changed together.
void SlotWindowTemplates::Register() {
  engine::Resources::RegisterPrefab(WindowsManager::WindowPath(WindowsList::ChipsPurchaseWindow),
                                    &BuildChipsPurchaseWindow);
  engine::Resources::RegisterPrefab(WindowsManager::WindowPath(WindowsList::SlotsInfoWindow), &BuildSlotsInfoWindow);
  engine::Resources::RegisterPrefab(WindowsManager::WindowPath(WindowsList::AliceBonusGameWindow), &BuildAlicePopup);
  engine::Resources::RegisterPrefab(WindowsManager::WindowPath(WindowsList::WildWestBonusGameWindow),
                                    &BuildWildWestPopup);
}

}  // namespace UI::Windows
