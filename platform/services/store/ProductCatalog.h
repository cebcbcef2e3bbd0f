#pragma once
// The store's product catalogue, from resources/Store/Products.json: each
// product's id, type, store-specific id, shop texts, price (a decimal, its
// display string and ISO currency code) and payouts (what a purchase gives:
// a type, a subtype, a quantity and free data). The shop texts may name
// localisation terms, which the store shows in the game's language (the
// plain texts are for a language that lacks them).
//   { "products": [ { "id": "crystals_120", "type": "Consumable",
//       "storeSpecificId": "com.pellux.hotel.crystals_120",
//       "title": "120 Crystals", "description": "...",
//       "titleTerm": "Store/CRYSTALS_120", "descriptionTerm": "Store/CRYSTALS_120_TEXT",
//       "price": "0.99", "priceString": "$0.99", "isoCurrencyCode": "USD",
//       "payouts": [ { "type": "Currency", "subtype": "C", "quantity": 120 } ] } ] }
#include <optional>
#include <string>
#include <vector>

#include "platform/services/store/Decimal.h"

namespace engine {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

enum class PayoutType { Other = 0, Currency = 1, Item = 2, Resource = 3 };

struct ProductPayout {
  PayoutType type = PayoutType::Other;
  std::string typeString = "Other";  // the type's name
  std::string subtype;
  double quantity = 0;
  std::string data;
};

struct ProductCatalogItem {
  std::string id;
  ProductType type = ProductType::Consumable;
  std::string storeSpecificId;  // the id itself when not given
  std::string title;
  std::string description;
  std::string titleTerm;
  std::string descriptionTerm;
  Decimal price;
  std::string priceString;
  std::string isoCurrencyCode;
  std::vector<ProductPayout> payouts;
};

class ProductCatalog {
 public:
  static constexpr const char* ResourcePath = "Store/Products";

  // The built-in catalogue; empty (with an error) when it cannot be read.
  static ProductCatalog LoadDefault();
  // A catalogue from JSON text; nullopt when the text is not a catalogue.
  static std::optional<ProductCatalog> FromJson(const std::string& text, std::string* error = nullptr);

  const std::vector<ProductCatalogItem>& allProducts() const { return products_; }
  const ProductCatalogItem* Find(const std::string& id) const;
  void Add(ProductCatalogItem item) { products_.push_back(std::move(item)); }

 private:
  std::vector<ProductCatalogItem> products_;
};

std::string ToString(ProductType type);
std::string ToString(PayoutType type);

}  // namespace engine
