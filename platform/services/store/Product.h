#pragma once
// A product as the store offers it: its definition (ids, type), its
// metadata in the player's store (title and description in the game's
// language, price as a decimal and as a display string, ISO currency code),
// the payouts of the catalogue, and after a completed purchase its receipt
// and transaction id.
#include <string>
#include <vector>

#include "platform/services/store/Decimal.h"
#include "platform/services/store/ProductCatalog.h"

namespace engine {

struct ProductDefinition {
  std::string id;
  std::string storeSpecificId;
  ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
  std::string localizedPriceString;
  std::string localizedTitle;
  std::string localizedDescription;
  std::string isoCurrencyCode;
  Decimal localizedPrice;
};

class Product {
 public:
  Product() = default;
  explicit Product(const ProductCatalogItem& item);

  const ProductDefinition& definition() const { return definition_; }
  // The metadata, its texts in the language of the moment.
  ProductMetadata metadata() const;
  const std::vector<ProductPayout>& payouts() const { return payouts_; }
  // The first payout, or an empty one of type Other.
  const ProductPayout& payout() const;
  bool availableToPurchase() const { return available_; }

  bool hasReceipt() const { return !receipt_.empty(); }
  const std::string& receipt() const { return receipt_; }
  const std::string& transactionID() const { return transactionId_; }

 private:
  friend class Store;
  ProductDefinition definition_;
  ProductMetadata metadata_;
  std::string titleTerm_;
  std::string descriptionTerm_;
  std::vector<ProductPayout> payouts_;
  bool available_ = false;
  std::string receipt_;
  std::string transactionId_;
};

}  // namespace engine
