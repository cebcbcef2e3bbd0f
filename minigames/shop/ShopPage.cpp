/*
 * Switches a page's scroll view on or off, if it has one.
 */
#include "minigames/shop/ShopPage.h"

namespace UI::Windows::Shop::Pages {

void ShopPage::SetScrolling(bool on) {
  if (engine::ui::ScrollRect* scroll = scrollRect.get()) scroll->SetEnabled(on);
}

}  // namespace UI::Windows::Shop::Pages
