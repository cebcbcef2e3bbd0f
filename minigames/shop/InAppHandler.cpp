/*
 * Turns store callbacks into wallet credit and signals. Start hooks both listener events and
 * OnDestroy unhooks them. A completed purchase is checked for a product and a currency payout,
 * then kept in _currentProduct for GrantProduct, which checks the subtype and the quantity before
 * it touches the wallet. A refused payout logs an error and ends through FireEnded, as a failed
 * purchase does.
 */
#include "minigames/shop/InAppHandler.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "economy/currency/Wallet.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/catalogue/Signals.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/objects/GameObject.h"

namespace UI::Windows::Shop::Pages {

// The listener is added before the handler, so Start finds it on the same object instead of adding
// a second one.
InAppHandler* InAppHandler::Create() {
  engine::GameObject* object = engine::GameObject::Create(ObjectName);
  object->AddComponent<engine::StoreListener>();
  return object->AddComponent<InAppHandler>();
}

void InAppHandler::Start() {
  engine::Object::DontDestroyOnLoad(gameObject());
  _listener = GetComponent<engine::StoreListener>();
  if (!_listener) _listener = gameObject()->AddComponent<engine::StoreListener>();
  _listener->onPurchaseComplete.Add(engine::Bind<&InAppHandler::OnPurchaseCompleted>(this));
  _listener->onPurchaseFailed.Add(engine::Bind<&InAppHandler::OnPurchaseFailed>(this));
}

void InAppHandler::OnDestroy() {
  // The reference is empty if Start never ran, and then there is nothing to unhook.
  if (engine::StoreListener* listener = _listener.get()) {
    listener->onPurchaseComplete.Remove(engine::Bind<&InAppHandler::OnPurchaseCompleted>(this));
    listener->onPurchaseFailed.Remove(engine::Bind<&InAppHandler::OnPurchaseFailed>(this));
  }
}

// Takes exactly one letter: "c" and "C" both give C, while "D" and "CC" give nullopt, which the
// caller must handle.
std::optional<Currency::CurrencyType> InAppHandler::ParseCurrency(const std::string& subtype) {
  if (subtype.size() != 1) return std::nullopt;
  // The cast is needed because toupper is undefined for negative char values.
  switch (std::toupper(static_cast<unsigned char>(subtype[0]))) {
    case 'A': return Currency::CurrencyType::A;
    case 'B': return Currency::CurrencyType::B;
    case 'C': return Currency::CurrencyType::C;
    default: return std::nullopt;
  }
}

void InAppHandler::FireEnded() {
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) bus->Fire(Signals::IapEndedSignal{});
}

void InAppHandler::OnPurchaseCompleted(engine::Product* product) {
  if (!product) {
    engine::Log::Error("[InAppHandler] A purchase completed without a product");
    FireEnded();
    return;
  }
  if (product->payout().type != engine::PayoutType::Currency) {
    engine::Log::Error("Specified argument was out of the range of valid values. (Parameter 'type')");
    FireEnded();
    return;
  }
  _currentProduct = product;
  GrantProduct();
}

void InAppHandler::GrantProduct() {
  engine::Product* product = _currentProduct;
  // Cleared before the checks, so a repeated call finds null and cannot credit the same purchase
  // twice.
  _currentProduct = nullptr;
  if (!product) return;
  const engine::ProductPayout& payout = product->payout();
  const std::optional<Currency::CurrencyType> currency = ParseCurrency(payout.subtype);
  if (!currency) {
    // The overlay raised at the start of the purchase must still come down.
    engine::Log::Error("[InAppHandler] Unknown currency \"" + payout.subtype + "\" in the payout of " +
                       product->definition().id);
    FireEnded();
    return;
  }
  // Fractions are dropped: a quantity of 19.9 credits 19.
  const double quantity = std::trunc(payout.quantity);
  // The negated comparison also refuses NaN, which would slip through a plain "quantity < 0".
  if (!(quantity >= 0) || quantity > static_cast<double>(std::numeric_limits<int64_t>::max())) {
    engine::Log::Error("[InAppHandler] Wrong quantity in the payout of " + product->definition().id);
    FireEnded();
    return;
  }
  if (Currency::Wallet* wallet = _wallet.Value())
    wallet->Increase(bignum::BigInteger(static_cast<int64_t>(quantity)), *currency);
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) {
    bus->Fire(Signals::InAppPurchasedSignal(*product));
    bus->Fire(Signals::IapEndedSignal{});
  }
}

void InAppHandler::OnPurchaseFailed(engine::Product* product, engine::PurchaseFailureReason reason) {
  // A failure may come without a product; the title in the log is then empty.
  engine::Log::Warning("IAP purchase failed: product=" + (product ? product->metadata().localizedTitle : std::string()) +
                       " reason=" + engine::ToString(reason));
  FireEnded();
}

}  // namespace UI::Windows::Shop::Pages
