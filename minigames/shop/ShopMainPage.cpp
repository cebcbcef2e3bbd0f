/*
 * Shows a copy of the best card of each listed page and rebuilds the copies when one of those
 * pages reports an update. A page that has no best card yet is skipped and joins in on its next
 * onPageUpdated, so it may be initialized later than this one. The copies belong to this page and
 * are destroyed at each rebuild.
 */
#include "minigames/shop/ShopMainPage.h"

#include "platform/engine/objects/GameObject.h"

namespace UI::Windows::Shop::Pages {

void ShopMainPage::Initialize(ShopWindow* shopWindow) {
  SetScrolling(false);
  ShopPage::Initialize(shopWindow);
  for (const auto& page : pages)
    if (page) page->onPageUpdated.Add(engine::Bind<&ShopMainPage::CreateItems>(this));
  CreateItems();
  SetScrolling(true);
}

void ShopMainPage::OnDestroy() {
  for (const auto& page : pages)
    if (page) page->onPageUpdated.Remove(engine::Bind<&ShopMainPage::CreateItems>(this));
}

void ShopMainPage::CreateItems() {
  for (const auto& copy : _items)
    if (copy) engine::Object::Destroy(copy->gameObject());
  _items.clear();
  for (const auto& page : pages) {
    if (!page) continue;
    Items::ShopItemView* best = page->GetMainItem();
    if (!best) continue;
    Items::ShopItemView* copy = best->Clone(content.get());
    if (!copy) continue;
    engine::Ref<Items::ShopItemView> original = best;
    // The original is held by reference and looked up at the tap, as its page may have destroyed
    // it by then. This handler goes before the rebuild, so the new copies show the state after the
    // purchase.
    copy->onButtonClicked.Add(engine::Action<>::Owned(this, [original] {
      if (Items::ShopItemView* view = original.get()) view->onButtonClicked.Invoke();
    }));
    copy->onButtonClicked.Add(engine::Bind<&ShopMainPage::CreateItems>(this));
    _items.emplace_back(copy);
  }
}

}  // namespace UI::Windows::Shop::Pages
