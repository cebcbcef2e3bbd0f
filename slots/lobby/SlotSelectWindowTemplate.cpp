/*
 * Builds the lobby window in which a slot theme is picked and chips or chests are bought, and
 * registers that builder as the window's prefab. One function creates the objects from the outside
 * in: root, bar, panel, then a content area and a loading screen side by side under the panel. The
 * theme and offer tables drive loops that create a button or row per entry and store its parts in
 * the window's lists. Price and amount labels start empty, and the window keeps pointers to them
 * so that they can be filled later.
 */
#include "slots/lobby/SlotSelectWindowTemplate.h"

#include <string>

#include "framework/ui/window/WindowBack.h"
#include "framework/ui/window/WindowsList.h"
#include "framework/ui/window/WindowsManager.h"
#include "framework/ui/windows/WindowTemplate.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/core/AccessibleLabel.h"
#include "slots/lobby/SlotSelectWindow.h"
#include "slots/scene/SlotUiParts.h"

namespace UI::Windows {
namespace {

using Gameplay::Slots::SlotUiParts;
using GameCore::UI::WindowSystem::WindowBack;
using GameCore::UI::WindowSystem::WindowsList;
using GameCore::UI::WindowSystem::WindowsManager;
using GameCore::UI::WindowSystem::WindowTemplate;
using Tavrin::MiniGames::Slots::Data::SlotsType;

// The unit of the chip amounts the lobby shows.
constexpr const char* ChipsTerm = "Labels/CHIPS";

// The order here is the order of the buttons from left to right and of the entries in slotItems.
// Nope is left out, as it names no theme.
constexpr SlotsType Themes[] = {SlotsType::Egypt, SlotsType::Underwater, SlotsType::RoyalKing,
                                SlotsType::Alice, SlotsType::Heavenly,   SlotsType::WildWest};

// Returns the game object that carries the window component. Each parent is created before its
// children, because the helpers take the parent's transform: the bar holds the panel, and the
// panel holds content and loading screen.
engine::GameObject* BuildSlotSelectWindow() {
  auto* window = WindowTemplate::CreateRoot<SlotSelectWindow>(WindowsList::SlotSelectWindow);
  WindowBack* bar = WindowTemplate::CreateBar(window);
  engine::Transform* panel = WindowTemplate::CreatePanel(bar->transform(), {1800, 1000})->transform();
  bar->tittleLbl = WindowTemplate::CreateTermLabel("Title", panel, "UIMetaHeads/CASINO", {0, 450}, {900, 70}, 48);
  // The one button here that gets a click handler, the bar's OnCloseClick. The others are created
  // with an empty one.
  window->exitButton = WindowTemplate::CreateButtonWithText("ExitButton", panel, "X", {850, 450}, {80, 80},
                                                            engine::Bind<&WindowBack::OnCloseClick>(bar))
                           ->gameObject();
  window->infoButton = WindowTemplate::CreateButtonWithText("InfoButton", panel, "?", {750, 450}, {80, 80}, {});

  auto* content = SlotUiParts::CreateRect("Content", panel, {0, -40}, {1760, 880});
  window->content = content->gameObject();
  WindowTemplate::CreateTermLabel("ChipsCaption", content, "UIMetaTexts/CHIPS", {-700, 380}, {300, 50}, 32);
  auto* chips = content->gameObject()->AddComponent<LobbyChipsView>();
  // The amount label stands apart from its translated caption, so the number can change without
  // touching the caption.
  chips->label = WindowTemplate::CreateLabel("Chips", content, "", {-450, 380}, {300, 50}, 36);
  engine::ui::AccessibleLabel::On(chips->label->gameObject(), ChipsTerm);
  window->chipsView = chips;

  // Six buttons 300 apart run from x = -750 to x = 750. At a width of 270 this leaves 30 between
  // neighbours.
  float x = -750;
  for (SlotsType theme : Themes) {
    // The theme's name serves twice: Egypt gives the object "SlotEgypt" and the picture
    // "Slots/Egypt". Renaming a theme in the name table therefore changes the picture path too.
    const std::string name = Tavrin::MiniGames::Slots::Data::ToString(theme);
    SlotSelectWindow::SlotItem item;
    item.slotType = theme;
    item.slotButton = WindowTemplate::CreateButton("Slot" + name, content, "Slots/" + name, {x, 220}, {270, 140}, {});
    // The list stores a copy, so the item must be complete before it is pushed; the same holds for
    // both offer loops below.
    window->slotItems.push_back(item);
    x += 300;
  }

  window->selectedText = WindowTemplate::CreateLabel("Selected", content, "", {450, 380}, {600, 50}, 32);
  WindowTemplate::CreateTermLabel("ChipsOffersCaption", content, "UIMetaHeads/BUY_CHIPS", {-450, 60}, {600, 50}, 32);
  float y = -30;
  // Entries are {crystals, chips}: {50, 6000} becomes the row "ChipsOffer6000", which sells 6000
  // chips for 50 crystals. Rows sit at y = -30, -140 and -250.
  for (const auto& offer : SlotSelectWindowTemplate::ChipsOffers) {
    auto* row = SlotUiParts::CreateRect("ChipsOffer" + std::to_string(offer[1]), content, {-450, y}, {800, 100});
    SlotSelectWindow::BuyChipsItem item;
    item.chipsAmount = offer[1];
    item.crystalsAmount = offer[0];
    item.chipsAmountText = WindowTemplate::CreateLabel("Chips", row, "", {-220, 0}, {300, 60}, 34);
    engine::ui::AccessibleLabel::On(item.chipsAmountText->gameObject(), ChipsTerm);
    item.button = SlotUiParts::CreateGemsButton("Buy", row, "", {180, 0}, {300, 86});
    // The price is written on the button itself, so the item keeps the button's own label.
    item.crystalsAmountText = SlotUiParts::LabelOf(item.button.get());
    window->buyChipsItems.push_back(item);
    y -= 110;
  }

  WindowTemplate::CreateTermLabel("ChestOffersCaption", content, "UIMetaHeads/BUY_CHESTS", {450, 60}, {600, 50}, 32);
  // Starts again at the height of the first chips row, so the two offer columns line up.
  y = -30;
  // Here chips come first, as the price: {5000, 1} sells chest 1 for 5000 chips. The second number
  // is both id and type, and also picks the sprite path and the name term, such as
  // "UIMetaTexts/CHEST_1".
  for (const auto& offer : SlotSelectWindowTemplate::ChestOffers) {
    auto* row = SlotUiParts::CreateRect("ChestOffer" + std::to_string(offer[1]), content, {450, y}, {800, 100});
    SlotSelectWindow::BuyBoosterItem item;
    item.chipsAmount = offer[0];
    item.chestId = offer[1];
    item.chestType = offer[1];
    // The sprite is kept in the item; the icon below is created without it.
    item.chestSprite = SlotUiParts::Sprite("Art/Minigames/Rewards/Chest" + std::to_string(offer[1]));
    item.chestIcon = SlotUiParts::CreateImage("ChestIcon", row, "", {-300, 0}, {90, 90});
    WindowTemplate::CreateTermLabel("ChestName", row, "UIMetaTexts/CHEST_" + std::to_string(offer[1]), {-120, 0},
                                    {260, 60}, 30);
    item.button = WindowTemplate::CreateButtonWithText("Buy", row, "", {200, 0}, {300, 86}, {});
    item.chipsAmountText = SlotUiParts::LabelOf(item.button.get());
    engine::ui::AccessibleLabel::On(item.chipsAmountText->gameObject(), ChipsTerm);
    window->buyBoosterItems.push_back(item);
    y -= 110;
  }

  WindowTemplate::CreateTermLabel("VideoCaption", content, "UIMetaTexts/CHIPS_FOR_VIDEO", {-100, -380}, {500, 50}, 30);
  window->watchChipsText = WindowTemplate::CreateLabel("VideoChips", content, "", {200, -380}, {160, 50}, 30);
  engine::ui::AccessibleLabel::On(window->watchChipsText->gameObject(), ChipsTerm);
  window->watchButton = WindowTemplate::CreateButtonWithText("WatchButton", content, "", {500, -380}, {300, 86}, {});
  window->watchText = SlotUiParts::LabelOf(window->watchButton.get());
  // The window starts in its loading state: content is switched off while the loading screen,
  // created next, is left on.
  content->gameObject()->SetActive(false);

  auto* loading = SlotUiParts::CreateRect("LoadingScreen", panel, {0, 0}, {1800, 1000});
  WindowTemplate::CreateTermLabel("Loading", loading, "Buttons/LOADING", {0, 0}, {600, 80}, 44);
  window->loadingScreen = loading->gameObject();
  return window->gameObject();
}

}  // namespace

void SlotSelectWindowTemplate::Register() {
  engine::Resources::RegisterPrefab(WindowsManager::WindowPath(WindowsList::SlotSelectWindow), &BuildSlotSelectWindow);
}

}  // namespace UI::Windows
