/*
 * Waits for one particular purchase: Initialize subscribes to ShopItemPurchasedSignal, the handler
 * compares it with the three stored values, and a match leads to CompleteStep, which unsubscribes
 * and then reports.
 */
#include "hotel/tutorial/steps/ShopItemPurchasedStep.h"

namespace Tutorial {

ShopItemPurchasedStep::ShopItemPurchasedStep(std::string name, std::optional<std::string> localizationKey,
                                             Currency::CurrencyType currencyType, Signals::ShopItemType itemType,
                                             int id)
    : TutorialStep(std::move(name), std::move(localizationKey)),
      _currencyType(currencyType),
      _itemType(itemType),
      _id(id) {}

void ShopItemPurchasedStep::Initialize() {
  Listen<Signals::ShopItemPurchasedSignal, &ShopItemPurchasedStep::OnShopItemPurchased>(this);
}

void ShopItemPurchasedStep::CompleteStep() {
  StopListening<Signals::ShopItemPurchasedSignal, &ShopItemPurchasedStep::OnShopItemPurchased>(this);
  TutorialStep::CompleteStep();
}

void ShopItemPurchasedStep::OnShopItemPurchased(const Signals::ShopItemPurchasedSignal& signal) {
  // Currency, type and id must agree together: the same id under another item type, or paid for in
  // another currency, leaves the step waiting.
  if (signal.currencyType == _currencyType && signal.type == _itemType && signal.id == _id) CompleteStep();
}

}  // namespace Tutorial
