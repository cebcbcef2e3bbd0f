/*
 * Ties a UI button to the purchase of one store product. The click listener lasts from Start to
 * OnDestroy, while the registration with Store follows enabling and disabling.
 */
#include "platform/services/store/StoreButton.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/services/store/Store.h"
#include "platform/ui/controls/Button.h"

namespace engine {

void StoreButton::Purchase() { Store::InitiatePurchase(productId); }

Product* StoreButton::product() const { return Store::GetProduct(productId); }

void StoreButton::Start() {
  if (auto* button = GetComponent<ui::Button>()) button->onClick().AddListener(Bind<&StoreButton::Purchase>(this));
  // With no product the labels keep the text they had.
  if (const Product* p = product()) {
    if (titleText) titleText->SetText(p->metadata().localizedTitle);
    if (descriptionText) descriptionText->SetText(p->metadata().localizedDescription);
    if (priceText) priceText->SetText(p->metadata().localizedPriceString);
  }
}

void StoreButton::OnEnable() { Store::AddButton(this); }
void StoreButton::OnDisable() { Store::RemoveButton(this); }

void StoreButton::OnDestroy() {
  // The binding is built anew, so removal relies on it comparing equal to the one Start added.
  if (auto* button = GetComponent<ui::Button>()) button->onClick().RemoveListener(Bind<&StoreButton::Purchase>(this));
}

}  // namespace engine
