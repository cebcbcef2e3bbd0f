/*
 * Fills a chest card from its offer and runs a purchase in two halves. OnClick checks the balance,
 * opens the booster popup, announces the purchase and raises the chest count, but takes no money.
 * OnChestOpened, reached through ChestOpenedSignal, takes the price and ends the subscription.
 * _waitingForChest joins the halves: it blocks further clicks and tells OnDestroy whether a
 * subscription is left to remove. Init must come first, since it sets the price, currency and ids
 * the others read.
 */
#include "minigames/shop/ShopItem.h"

#include <any>
#include <exception>

#include "economy/currency/Wallet.h"
#include "economy/numbers/Extensions.h"
#include "economy/puzzle/PuzzleCollection.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/ui/window/IWindowManager.h"
#include "framework/ui/window/WindowsList.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/graphics/Graphic.h"

namespace UI::Windows::Shop {

void ShopItem::Init(const Boosters::BoosterShopConfig& offer) {
  // Walks the card's lines, not the offer's keys: with 3 lines and 2 keys the third line is
  // blanked, so no text of an earlier offer stays. Keys beyond the last line are ignored.
  for (size_t i = 0; i < descriptions.size(); ++i)
    if (engine::ui::Text* line = descriptions[i].get())
      line->SetText(i < offer.descriptionKeys.size() ? engine::LocalizationManager::GetTranslation(offer.descriptionKeys[i])
                                                     : std::string());
  if (engine::ui::Text* label = title.get()) label->SetText(engine::LocalizationManager::GetTranslation(offer.nameKey));

  const Puzzle::PuzzleCollection* puzzles = _puzzleCollection.Value();
  int n = 0;
  // n is the formula's input. An additionalId of -1 means a generic chest, counted by its chest
  // id; another value is taken as a room id and turned into a location id. Without a collection n
  // stays 0.
  if (puzzles) n = offer.additionalId == -1 ? puzzles->GetChestOpenedCount(offer.chestId)
                                            : puzzles->GetLocationIdByRoomId(offer.additionalId);
  try {
    _price = Extensions::ParseExpression(offer.priceFormula, n);
  } catch (const std::exception& e) {
    engine::Log::Error("[ShopItem] Wrong price formula \"" + offer.priceFormula + "\": " + e.what());
    _price = 0;
  }
  if (engine::ui::Text* label = priceText.get()) label->SetText(Extensions::ToReadableString(_price));

  _currencyType = offer.currencyType;
  _chestType = offer.itemId;
  _chestSubType = offer.additionalId;
  _chestId = offer.chestId;

  if (engine::ui::Image* tile = additionaSprite.get()) {
    // Values 1 and 2 show the tile, 2 with the gold sprite; other values hide it.
    tile->gameObject()->SetActive(offer.additionalSprite == 1 || offer.additionalSprite == 2);
    tile->SetSprite(offer.additionalSprite == 2 ? goldTile.get() : normalTile.get());
  }
  if (engine::ui::Image* picture = mainImage.get())
    picture->SetSprite(engine::Resources::Load<engine::Sprite>(offer.spriteName));
  if (engine::ui::Image* icon = priceType.get())
    icon->SetSprite(_currencyType == Currency::CurrencyType::C ? currencyCSprite.get() : currencyASprite.get());
  ShowHighlight(false);

  if (GameCore::UI::IAPRequestButton* button = appRequest.get()) {
    button->onClick().AddListener(engine::Bind<&ShopItem::OnClick>(this));
    // Only a price in C is passed to the button's own check; a price in A is handled by
    // UpdateCurrency.
    button->enableCheck = _currencyType == Currency::CurrencyType::C;
    if (button->enableCheck) button->gemsAmount = _price.FitsInt32() ? bignum::BigInteger(_price.ToInt32()) : _price;
  }
  // Must come after _currencyType and _price are set, as it compares the balance with them.
  UpdateCurrency();
}

// Only cards priced in A are switched by the balance. At a price of 500, holding 500 enables the
// card and 499 disables it; without a wallet it is disabled.
void ShopItem::UpdateCurrency() {
  if (_currencyType != Currency::CurrencyType::A) return;
  const Currency::Wallet* wallet = _wallet.Value();
  SetEnabled(wallet && wallet->GetCurrency(Currency::CurrencyType::A) >= _price);
}

void ShopItem::ShowHighlight(bool show) {
  if (engine::GameObject* object = highlight.get()) object->SetActive(show);
}

void ShopItem::SetEnabled(bool enabled) {
  for (const auto& image : imagesToDisable)
    if (image) image->SetMaterial(enabled ? std::string() : disabledMaterial);
  if (GameCore::UI::IAPRequestButton* button = appRequest.get()) {
    button->SetInteractable(enabled);
    // The child graphics are switched too, so a disabled card's button does not go on catching
    // taps through them.
    for (engine::ui::Graphic* graphic : button->gameObject()->GetComponentsInChildren<engine::ui::Graphic>(true))
      graphic->SetRaycastTarget(enabled);
  }
}

void ShopItem::OnClick() {
  ShowHighlight(false);
  // A chest bought and not yet opened: a second tap must not charge or count again.
  if (_waitingForChest) return;
  const Currency::Wallet* wallet = _wallet.Value();
  // Tested at the click as well, because UpdateCurrency never disables a card priced in C and the
  // balance may have dropped since the last refresh.
  if (!wallet || wallet->GetCurrency(_currencyType) < _price) {
    engine::Log::Info("Not enough currency");
    return;
  }
  // Set before the popup opens, so a click arriving during the calls below is already turned away.
  _waitingForChest = true;
  if (auto* windows = _windowManager.Value()) {
    GameCore::UI::WindowSystem::WindowArgs args{std::any(_chestType), std::any(1)};
    // The subtype is added only if there is one: type 3 alone gives {3, 1}, and with subtype 12 it
    // gives {3, 1, 12}.
    if (_chestSubType != -1) args.emplace_back(_chestSubType);
    windows->Open(GameCore::UI::WindowSystem::WindowsList::BoosterPopup, std::move(args));
  }
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) {
    bus->Subscribe<Signals::ChestOpenedSignal>(engine::Bind<&ShopItem::OnChestOpened>(this));
    Signals::ChestPurchasedSignal bought;
    bought.chestId = _chestId;
    bought.chestType = _chestType;
    bus->Fire(bought);
  }
  // The count changes but _price is not worked out again here, so the card keeps the price that
  // was just checked.
  if (Puzzle::PuzzleCollection* puzzles = _puzzleCollection.Value()) puzzles->AddChestCount(_chestId);
}

void ShopItem::OnChestOpened() {
  if (Currency::Wallet* wallet = _wallet.Value()) wallet->Decrease(_price, _currencyType);
  // Dropped after one signal, so one accepted click leads to at most one charge.
  if (GameCore::ISignalSystem* bus = _signalSystem.Value())
    bus->Unsubscribe<Signals::ChestOpenedSignal>(engine::Bind<&ShopItem::OnChestOpened>(this));
  _waitingForChest = false;
}

void ShopItem::OnDestroy() {
  // A subscription exists only while waiting. It must go with the card, or the bus would keep a
  // callback bound to a destroyed object.
  if (!_waitingForChest) return;
  if (GameCore::ISignalSystem* bus = _signalSystem.Value())
    bus->Unsubscribe<Signals::ChestOpenedSignal>(engine::Bind<&ShopItem::OnChestOpened>(this));
}

}  // namespace UI::Windows::Shop
