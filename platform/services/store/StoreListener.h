#pragma once
// A scene component that hears every purchase the store completes or fails,
// whichever button or call started it, while it is enabled.
#include "platform/engine/core/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/services/store/Product.h"
#include "platform/services/store/PurchaseFailureReason.h"

namespace engine {

class StoreListener : public Behaviour {
 public:
  Event<Product*> onPurchaseComplete;
  Event<Product*, PurchaseFailureReason> onPurchaseFailed;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
