#pragma once
// The one handler that credits store purchases, for the whole run: it hears
// every purchase the store completes or fails (its object carries the store
// listener and survives scene loads). A completed purchase whose payout is a
// currency adds the payout's quantity to that currency and then fires
// InAppPurchasedSignal and IapEndedSignal; any other outcome fires only
// IapEndedSignal, so the loading overlay never stays up.
#include <optional>

#include "framework/registry/GameManagerReference.h"
#include "framework/shared/CurrencyType.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/services/store/Product.h"
#include "platform/services/store/PurchaseFailureReason.h"
#include "platform/services/store/StoreListener.h"

namespace Currency {
class Wallet;
}
namespace GameCore {
class ISignalSystem;
}

namespace UI::Windows::Shop::Pages {

class InAppHandler : public engine::Behaviour {
 public:
  static constexpr const char* ObjectName = "InAppHandler";

  // A new object with the store listener and the handler; survives scene loads.
  static InAppHandler* Create();

  void OnPurchaseCompleted(engine::Product* product);
  void OnPurchaseFailed(engine::Product* product, engine::PurchaseFailureReason reason);
  // Credits the product being handled.
  void GrantProduct();

  // The currency a payout subtype names, ignoring case ("c" is crystals).
  static std::optional<Currency::CurrencyType> ParseCurrency(const std::string& subtype);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void FireEnded();

  engine::Product* _currentProduct = nullptr;
  engine::Ref<engine::StoreListener> _listener;
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
};

}  // namespace UI::Windows::Shop::Pages
