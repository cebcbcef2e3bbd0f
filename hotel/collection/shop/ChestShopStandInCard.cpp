/*
 * Builds a plain chest card in code and runs its purchase. Create lays out the labels, the button
 * and a hidden hint, and wires the button to OnBuyClick. Init has to run before the card is used:
 * it copies the offer and works out _price once, and both UpdateCurrency and OnBuyClick compare
 * the wallet with that stored value. The wallet, the puzzle collection and the window manager may
 * be null, so each is checked before use.
 */
#include "hotel/collection/shop/ChestShopStandInCard.h"

#include <any>

#include "economy/currency/Wallet.h"
#include "economy/numbers/Extensions.h"
#include "economy/puzzle/PuzzleCollection.h"
#include "framework/ui/window/IWindowManager.h"
#include "framework/ui/window/WindowsList.h"
#include "framework/ui/windows/WindowTemplate.h"
#include "platform/engine/core/Log.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"

namespace UI::Puzzles {

using GameCore::UI::WindowSystem::WindowTemplate;

ChestShopStandInCard* ChestShopStandInCard::Create(engine::Transform* parent) {
  auto* rect = engine::ui::RectTransform::Create("ChestCard", parent);
  rect->SetSizeDelta({300, 360});
  rect->gameObject()->AddComponent<engine::ui::Image>()->SetColor({0.3f, 0.2f, 0.35f, 1});
  auto* card = rect->gameObject()->AddComponent<ChestShopStandInCard>();
  card->title = WindowTemplate::CreateLabel("Title", rect, "", {0, 130}, {280, 60}, 30);
  card->price = WindowTemplate::CreateLabel("Price", rect, "", {0, 40}, {280, 50}, 30);
  card->buyButton = WindowTemplate::CreateButton("Buy", rect, "Buttons/BUY", {0, -110}, {220, 80},
                                                 engine::Bind<&ChestShopStandInCard::OnBuyClick>(card));
  engine::ui::Text* mark = WindowTemplate::CreateTermLabel("Highlight", rect, "UIMetaTexts/TUTORIAL_TAP_HERE", {0, -170}, {280, 40}, 26);
  mark->gameObject()->SetActive(false);
  card->highlight = mark->gameObject();
  return card;
}

// The n given to the formula depends on the offer. For a generic chest (additionalId -1) it is how
// often this chestId was opened, so the price can change with purchases; otherwise it is what
// GetLocationIdByRoomId returns for additionalId. Without a puzzle collection n is 0.
bignum::BigInteger ChestShopStandInCard::ComputePrice() const {
  const Puzzle::PuzzleCollection* puzzles = _puzzles.Value();
  const int n = !puzzles ? 0
                : _offer.additionalId == -1 ? puzzles->GetChestOpenedCount(_offer.chestId)
                                            : puzzles->GetLocationIdByRoomId(_offer.additionalId);
  try {
    return Extensions::ParseExpression(_offer.priceFormula, n);
  } catch (const std::exception& e) {
    engine::Log::Warning("ChestShopStandInCard: bad price \"" + _offer.priceFormula + "\": " + e.what());
    return bignum::BigInteger(0);
  }
}

void ChestShopStandInCard::Init(const Boosters::BoosterShopConfig& offer) {
  ++initCount;
  _offer = offer;
  _price = ComputePrice();
  if (title) title->SetText(engine::LocalizationManager::GetTranslation(offer.nameKey));
  const char* unit = offer.currencyType == Currency::CurrencyType::C ? " crystals" : " coins";
  if (price) price->SetText(Extensions::ToReadableString(_price) + unit);
  ShowHighlight(false);
  // ShowHighlight and UpdateCurrency count their own calls, so each counter is cleared only after
  // Init has made its call; from then on they hold the calls made from outside. initCount keeps
  // growing.
  highlightCalls = 0;
  UpdateCurrency();
  updateCount = 0;
}

void ChestShopStandInCard::UpdateCurrency() {
  ++updateCount;
  // For other currencies the button stays as it was, and the balance is tested only on a click.
  if (_offer.currencyType != Currency::CurrencyType::A) return;
  const Currency::Wallet* wallet = _wallet.Value();
  const bool enough = wallet && wallet->GetCurrency(Currency::CurrencyType::A) >= _price;
  if (buyButton) buyButton->SetInteractable(enough);
}

void ChestShopStandInCard::ShowHighlight(bool show) {
  ++highlightCalls;
  highlighted = show;
  if (highlight) highlight->SetActive(show);
}

// All checks come before the payment: with too small a balance, no window manager or the popup
// already open, the click changes nothing. A click while the popup is open therefore does not pay
// again.
void ChestShopStandInCard::OnBuyClick() {
  Currency::Wallet* wallet = _wallet.Value();
  if (!wallet || wallet->GetCurrency(_offer.currencyType) < _price) {
    engine::Log::Info("ChestShopStandInCard: not enough currency for " + _offer.nameKey);
    return;
  }
  auto* windows = _windows.Value();
  if (!windows || windows->IsOpen(GameCore::UI::WindowSystem::WindowsList::BoosterPopup)) return;
  wallet->Decrease(_price, _offer.currencyType);
  if (Puzzle::PuzzleCollection* puzzles = _puzzles.Value()) puzzles->AddChestCount(_offer.chestId);
  windows->Open(GameCore::UI::WindowSystem::WindowsList::BoosterPopup,
                {std::any(_offer.itemId), std::any(1), std::any(_offer.additionalId)});
}

}  // namespace UI::Puzzles
