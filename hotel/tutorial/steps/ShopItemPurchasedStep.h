/*
 * Stores the three values that identify a purchase and visits them ahead of the base step's
 * fields. The full signals header is included because ShopItemType is held by value and one of its
 * enumerators is a default here.
 */
#pragma once
// Completes when the shop item `_id` of type `_itemType` is bought for `_currencyType`.
#include "framework/shared/CurrencyType.h"
#include "framework/signals/catalogue/Signals.h"
#include "hotel/tutorial/steps/TutorialStep.h"

namespace Tutorial {

class ShopItemPurchasedStep : public TutorialStep {
 public:
  static constexpr std::string_view NetClassName = "Tutorial.ShopItemPurchasedStep";

  ShopItemPurchasedStep() = default;
  ShopItemPurchasedStep(std::string name, std::optional<std::string> localizationKey,
                        Currency::CurrencyType currencyType, Signals::ShopItemType itemType, int id);

  void Initialize() override;
  void CompleteStep() override;
  void OnShopItemPurchased(const Signals::ShopItemPurchasedSignal& signal);

  Currency::CurrencyType CurrencyType() const { return _currencyType; }
  Signals::ShopItemType ItemType() const { return _itemType; }
  int Id() const { return _id; }

  template <class V>
  void Fields(V& v) {
    v("_currencyType", _currencyType, serial::NonPublic);
    v("_itemType", _itemType, serial::NonPublic);
    v("_id", _id, serial::NonPublic);
    TutorialStep::Fields(v);
  }

 private:
  // These defaults form a valid condition of their own: a default-built step would match an
  // Upgrade with id 0 bought for currency A, so load or construct the real values before
  // Initialize.
  Currency::CurrencyType _currencyType = Currency::CurrencyType::A;
  Signals::ShopItemType _itemType = Signals::ShopItemType::Upgrade;
  int _id = 0;
};

}  // namespace Tutorial
