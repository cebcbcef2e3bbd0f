#pragma once
// The shop's front page: a copy of the best offer of each listed page, in
// the list's order. A tap on a copy buys through the page's own view and
// then rebuilds this page; so does every rebuild of a listed page.
#include <vector>

#include "minigames/shop/ShopItemView.h"
#include "minigames/shop/ShopPage.h"

namespace UI::Windows::Shop::Pages {

class ShopMainPage : public ShopPage {
 public:
  std::vector<engine::Ref<ShopPage>> pages;

  void Initialize(ShopWindow* shopWindow) override;
  void CreateItems();
  const std::vector<engine::Ref<Items::ShopItemView>>& ItemViews() const { return _items; }

 protected:
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<Items::ShopItemView>> _items;
};

}  // namespace UI::Windows::Shop::Pages
