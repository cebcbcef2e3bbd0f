/*
 * Builds a card for each configured offer and carries out purchases. A tap runs
 * PurchaseBonusUpgrade, which takes the price, fires ShopItemPurchasedSignal, applies the effect
 * and ends in CreateItems. That refills the existing cards and invokes onPageUpdated, on which
 * ShopMainPage rebuilds its copies. Managers are looked up at the moment of use, and a step whose
 * manager is missing is skipped.
 */
#include "minigames/shop/ShopPremiumPage.h"

#include "economy/currency/Wallet.h"
#include "economy/rooms/RoomsHolder.h"
#include "economy/upgrades/UpgradesManager.h"
#include "framework/configs/ConfigManager.h"
#include "framework/pool/ScenePoolManager.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/catalogue/Signals.h"
#include "minigames/shop/ShopTemplates.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/objects/GameObject.h"

namespace UI::Windows::Shop::Pages {

using Items::ShopItemPremiumView;
using Managers::Upgrades::PremiumUpgrade;
using Managers::Upgrades::PremiumUpgradeType;

void ShopPremiumPage::Initialize(ShopWindow* shopWindow) {
  SetScrolling(false);
  ShopPage::Initialize(shopWindow);
  if (const Managers::Configs::ConfigManager* configs = _configManager.Value())
    _config = configs->TryGetConfig<Managers::Upgrades::PremiumUpgradesConfig>(ConfigName);
  if (!_config) engine::Log::Warning(std::string("[ShopPremiumPage] No configuration ") + ConfigName);
  CreateItems();
  SetScrolling(true);
}

void ShopPremiumPage::CreateItems() {
  // Without a configuration the count is 0, so nothing is built and the existing cards are removed
  // below.
  const size_t count = _config ? _config->upgrades.size() : 0;
  // Views destroyed elsewhere are dropped first, because the loop below dereferences the kept ones
  // by index.
  std::erase_if(_items, [](const engine::Ref<ShopItemPremiumView>& view) { return !view; });
  for (size_t i = 0; i < count; ++i) {
    const PremiumUpgrade& offer = _config->upgrades[i];
    if (i < _items.size()) {
      // A kept card gets new data but no second listener, so one tap stays one purchase.
      _items[i]->Initialize(currencyType, offer);
      continue;
    }
    ShopItemPremiumView* view = nullptr;
    if (GameCore::Pool::ScenePoolManager* pool = _pool.Value())
      view = pool->PopOrCreate<ShopItemPremiumView>(ShopItemPremiumView::PoolGroup);
    if (!view) {
      engine::GameObject* made = engine::Instantiate(engine::Resources::Load<engine::Prefab>(ShopTemplates::PremiumViewPath));
      view = made ? made->GetComponent<ShopItemPremiumView>() : nullptr;
    }
    if (!view) break;
    view->transform()->SetParent(content.get(), false);
    view->transform()->SetLocalScale(engine::Vector3::one());
    view->Initialize(currencyType, offer);
    engine::Ref<ShopItemPremiumView> ref = view;
    // The offer is read from the view at the tap, since a later CreateItems may have put another
    // offer into the same card.
    view->onButtonClicked.Add(engine::Action<>::Owned(this, [this, ref] {
      if (ShopItemPremiumView* clicked = ref.get()) PurchaseBonusUpgrade(clicked->Upgrade());
    }));
    _items.emplace_back(view);
  }
  // With 5 cards and 3 offers the last 2 are destroyed; the first 3 have been refilled above.
  while (_items.size() > count) {
    if (ShopItemPremiumView* surplus = _items.back().get()) engine::Object::Destroy(surplus->gameObject());
    _items.pop_back();
  }
  onPageUpdated.Invoke();
}

void ShopPremiumPage::PurchaseBonusUpgrade(const PremiumUpgrade& chosen) {
  // The effect may rebuild the views and with them the offer handed in.
  const PremiumUpgrade upgrade = chosen;
  Currency::Wallet* wallet = _wallet.Value();
  if (!wallet || _purchasing) return;
  const bignum::BigInteger price = ShopItemPremiumView::PriceOf(upgrade);
  if (wallet->GetCurrency(currencyType) < price) return;
  // Refuses a purchase started from within the signal or the effect until this one has finished.
  _purchasing = true;
  wallet->Decrease(price, currencyType);
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) {
    Signals::ShopItemPurchasedSignal bought;
    bought.type = Signals::ShopItemType::PremiumUpgrade;
    bought.id = upgrade.id;
    bought.price = price;
    bought.currencyType = currencyType;
    bus->Fire(bought);
  }
  switch (upgrade.premiumUpgradeType) {
    case PremiumUpgradeType::Bonus:
      ApplySuperBonus();
      break;
    case PremiumUpgradeType::Award:
      LightReset();
      break;
    case PremiumUpgradeType::TimeSkip: {
      int hours = 0;
      try {
        hours = std::stoi(upgrade.value);
      } catch (...) {
        engine::Log::Error("[ShopPremiumPage] Wrong hours \"" + upgrade.value + "\"");
      }
      DoTimeSkip(hours);
      break;
    }
  }
  // Cleared before the rebuild, so listeners of onPageUpdated find the page ready for the next
  // purchase.
  _purchasing = false;
  CreateItems();
}

void ShopPremiumPage::ApplySuperBonus() {
  if (Managers::Upgrades::UpgradesManager* upgrades = _upgradesManager.Value())
    upgrades->IncreaseCurrencyBonus(Currency::CurrencyType::A, 2, true);
}

void ShopPremiumPage::LightReset() {
  if (Currency::Wallet* wallet = _wallet.Value()) wallet->Increase(wallet->GetBCurrency(), Currency::CurrencyType::B);
}

// A skip of 4 hours is passed on as 240 minutes.
void ShopPremiumPage::DoTimeSkip(int hours) {
  if (Gameplay::Locations::Rooms::RoomsHolder* rooms = _roomsHolder.Value()) rooms->GetIncomeForMinutes(hours * 60);
}

// Picks the cheapest offer, the earlier one on a tie: prices 30, 20, 20 give the second card. An
// empty price text on the first card counts as a page that is not filled yet and gives none.
Items::ShopItemView* ShopPremiumPage::GetMainItem() {
  if (_items.empty() || !_items.front() || !_items.front()->price || _items.front()->price->text().empty()) return nullptr;
  ShopItemPremiumView* best = nullptr;
  bignum::BigInteger bestPrice;
  for (const auto& view : _items) {
    if (!view) continue;
    const bignum::BigInteger price = ShopItemPremiumView::PriceOf(view->Upgrade());
    if (!best || price < bestPrice) {
      best = view.get();
      bestPrice = price;
    }
  }
  return best;
}

}  // namespace UI::Windows::Shop::Pages
