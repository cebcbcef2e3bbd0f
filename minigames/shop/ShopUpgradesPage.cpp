/*
 * Fills a shop page with the upgrades on offer for one currency and sells them. CreateItems is
 * both the first build and the refresh: Initialize calls it once the base page is set up, and
 * TryPurchaseUpgrade calls it again after a successful purchase. It takes a new list from the
 * manager, then rebinds, adds or destroys views until they match that list. GetMainItem picks one
 * of those views for the caller.
 */
#include "minigames/shop/ShopUpgradesPage.h"

#include <algorithm>

#include "economy/upgrades/UpgradesManager.h"
#include "framework/pool/ScenePoolManager.h"
#include "minigames/shop/ShopTemplates.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/objects/GameObject.h"

namespace UI::Windows::Shop::Pages {

using Items::ShopItemUpgradeView;

void ShopUpgradesPage::Initialize(ShopWindow* shopWindow) {
  SetScrolling(false);
  ShopPage::Initialize(shopWindow);
  CreateItems();
  SetScrolling(true);
}

void ShopUpgradesPage::CreateItems() {
  Managers::Upgrades::UpgradesManager* manager = _upgradesManager.Value();
  if (!manager) return;
  std::optional<Managers::Upgrades::UpgradesManager::UpgradeList> offers = manager->GetUpgrades(currencyType);
  if (!offers) {
    engine::Log::Error("No upgrades found for currency " + std::string(Currency::ToString(currencyType)) + "!");
    return;
  }
  // Null entries go first because the sort below dereferences both sides of each comparison.
  std::erase(*offers, nullptr);
  std::stable_sort(offers->begin(), offers->end(),
                   [](const auto& a, const auto& b) { return a->Price() < b->Price(); });
  _upgrades = std::move(*offers);

  // A maxItems of zero or less means no limit. With 12 offers, maxItems 10 shows 10 and maxItems 0
  // shows all 12.
  const size_t shown = maxItems > 0 ? std::min(_upgrades.size(), static_cast<size_t>(maxItems)) : _upgrades.size();
  // Empty references are dropped before the loop, which dereferences _items[i] unchecked. With 3
  // views left and 5 offers, indices 0 to 2 are rebound and 3 and 4 get new views.
  std::erase_if(_items, [](const engine::Ref<ShopItemUpgradeView>& view) { return !view; });
  for (size_t i = 0; i < shown; ++i) {
    if (i < _items.size())
      _items[i]->Initialize(currencyType, _upgrades[i]);
    else
      CreateItem(_upgrades[i]);
  }
  while (_items.size() > shown) {
    if (ShopItemUpgradeView* surplus = _items.back().get()) engine::Object::Destroy(surplus->gameObject());
    _items.pop_back();
  }
  engine::Log::Info("[ShopUpgradesPage] " + std::string(Currency::ToString(currencyType)) + ": " +
                    std::to_string(_items.size()) + " of " + std::to_string(_upgrades.size()) + " upgrades shown");
  // Reached only after a rebuild; the early returns above keep the old views and stay silent.
  onPageUpdated.Invoke();
}

// An upgrade that already has a view gets no second one, so a duplicate in the offers leaves fewer
// views than offers.
void ShopUpgradesPage::CreateItem(const std::shared_ptr<Managers::Upgrades::Upgrade>& upgrade) {
  for (const auto& view : _items)
    if (view && view->Upgrade() == upgrade) return;
  ShopItemUpgradeView* view = nullptr;
  if (GameCore::Pool::ScenePoolManager* pool = _pool.Value())
    view = pool->PopOrCreate<ShopItemUpgradeView>(ShopItemUpgradeView::PoolGroup);
  if (!view) {
    // Without the scene pool the view is made from its template.
    engine::GameObject* made = engine::Instantiate(engine::Resources::Load<engine::Prefab>(ShopTemplates::UpgradeViewPath));
    view = made ? made->GetComponent<ShopItemUpgradeView>() : nullptr;
  }
  if (!view) return;
  view->transform()->SetParent(content.get(), false);
  view->transform()->SetLocalScale(engine::Vector3::one());
  view->Initialize(currencyType, upgrade);
  engine::Ref<ShopItemUpgradeView> ref = view;
  // The handler holds the view, not the upgrade, so after a rebind a click buys what the view
  // shows by then.
  view->onButtonClicked.Add(engine::Action<>::Owned(this, [this, ref] { TryPurchaseUpgrade(ref.get()); }));
  _items.emplace_back(view);
}

void ShopUpgradesPage::TryPurchaseUpgrade(ShopItemUpgradeView* view) {
  Managers::Upgrades::UpgradesManager* manager = _upgradesManager.Value();
  if (!manager || !view || !view->Upgrade()) return;
  if (manager->PurchaseUpgrade(view->CurrencyType(), view->Upgrade())) CreateItems();
}

// The list is sorted by price, so a free first item means the cheapest offer costs nothing, and no
// main item is named. Otherwise the lowest price wins, and a tie goes to the lower sortPriority:
// at 50 each, priority 1 beats priority 2.
Items::ShopItemView* ShopUpgradesPage::GetMainItem() {
  if (_items.empty() || !_items.front() || !_items.front()->Upgrade() || _items.front()->Upgrade()->Price() == 0)
    return nullptr;
  ShopItemUpgradeView* best = nullptr;
  for (const auto& view : _items) {
    if (!view || !view->Upgrade()) continue;
    if (!best) {
      best = view.get();
      continue;
    }
    const auto price = view->Upgrade()->Price();
    const auto bestPrice = best->Upgrade()->Price();
    if (price < bestPrice || (price == bestPrice && view->Upgrade()->sortPriority < best->Upgrade()->sortPriority))
      best = view.get();
  }
  return best;
}

}  // namespace UI::Windows::Shop::Pages
