#pragma once
// Why the store did not complete a purchase.
#include <string>

namespace engine {

enum class PurchaseFailureReason {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  Unknown = 7,
};

// The reason's name ("UserCancelled").
std::string ToString(PurchaseFailureReason reason);

}  // namespace engine
