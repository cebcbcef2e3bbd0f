#pragma once
// The in-app purchase service, headless. The store initialises from the
// product catalogue on first use and is then ready, unless it is set
// unavailable (no store on the device). A purchase is started by product id
// and stays pending until it is completed or failed: by the test or the
// terminal front end (CompletePendingPurchase, FailPendingPurchase), or, with
// `autoComplete`, by the store itself on the next frame. Outcomes never
// arrive inside InitiatePurchase: a purchase refused at once (store not
// ready, unknown product, another purchase pending) fails on the next frame.
//
// A completed or failed purchase reaches the enabled store buttons that sell
// that product, then every enabled store listener.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/store/Product.h"
#include "platform/services/store/ProductCatalog.h"
#include "platform/services/store/PurchaseFailureReason.h"

namespace engine {

class StoreButton;
class StoreListener;

class Store {
 public:
  struct Settings {
    bool available = true;      // false: the store never becomes ready
    bool autoComplete = false;  // complete each purchase on the next frame
  };

  static void Configure(const Settings& settings);
  static const Settings& settings();

  // Reads the catalogue; the store is ready afterwards when it is available.
  static void Initialize();
  // The store controller is ready (initialising on first use).
  static bool IsInitialized();

  static const std::vector<std::unique_ptr<Product>>& products();
  static Product* GetProduct(const std::string& productId);

  static void InitiatePurchase(const std::string& productId);
  static Product* pendingProduct();
  // Completes (or fails) the pending purchase; false when none is pending.
  static bool CompletePendingPurchase();
  static bool FailPendingPurchase(PurchaseFailureReason reason = PurchaseFailureReason::UserCancelled);

 private:
  friend class StoreButton;
  friend class StoreListener;
  static void AddButton(StoreButton* button);
  static void RemoveButton(StoreButton* button);
  static void AddListener(StoreListener* listener);
  static void RemoveListener(StoreListener* listener);
  static void DeliverCompleted(Product* product);
  static void DeliverFailed(Product* product, PurchaseFailureReason reason);
};

}  // namespace engine
