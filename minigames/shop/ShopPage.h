#pragma once
// Base of the shop's pages: a content under which the page's item views lie,
// a scroll view switched off while the page builds, and onPageUpdated,
// raised at the end of every rebuild.
#include "platform/engine/core/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/controls/ScrollRect.h"

namespace UI::Windows::Shop {
class ShopWindow;
}
namespace UI::Windows::Shop::Items {
class ShopItemView;
}

namespace UI::Windows::Shop::Pages {

class ShopPage : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> content;
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  engine::Event<> onPageUpdated;

  virtual void Initialize(ShopWindow* shopWindow) { _shopWindow = shopWindow; }
  // The page's best offer; none by default.
  virtual Items::ShopItemView* GetMainItem() { return nullptr; }
  ShopWindow* Window() const { return _shopWindow; }

 protected:
  void SetScrolling(bool on);

 private:
  ShopWindow* _shopWindow = nullptr;
};

}  // namespace UI::Windows::Shop::Pages
