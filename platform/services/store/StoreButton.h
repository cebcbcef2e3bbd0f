#pragma once
// A store button: sells one product. A click of the UI button on its object
// (or Purchase()) starts the purchase of `productId`; while enabled it hears
// the outcome of every purchase of that product, whoever started it. When it
// starts it writes the product's title, description and price string into
// the labels it was given.
#include <string>

#include "platform/engine/core/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/services/store/Product.h"
#include "platform/services/store/PurchaseFailureReason.h"
#include "platform/ui/graphics/Text.h"

namespace engine {

class StoreButton : public Behaviour {
 public:
  std::string productId;
  Ref<ui::Text> titleText;
  Ref<ui::Text> descriptionText;
  Ref<ui::Text> priceText;

  void Purchase();
  // The product this button sells, or null when the store has none.
  Product* product() const;

  Event<Product*> onPurchaseComplete;
  Event<Product*, PurchaseFailureReason> onPurchaseFailed;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace engine
