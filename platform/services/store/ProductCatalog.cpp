/*
 * Turns the catalogue's JSON into a list of items that callers search by id. LoadDefault fetches
 * the text resource and passes it to FromJson, which gives either a whole catalogue or nothing,
 * never the items read so far. LoadDefault logs a failure and falls back to an empty catalogue, so
 * its callers need no error path.
 */
#include "platform/services/store/ProductCatalog.h"

#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"

namespace engine {
namespace {

// The match is exact and case-sensitive; any other text, such as "subscription", counts as
// Consumable.
ProductType ParseProductType(const std::string& text) {
  if (text == "NonConsumable") return ProductType::NonConsumable;
  if (text == "Subscription") return ProductType::Subscription;
  return ProductType::Consumable;
}

PayoutType ParsePayoutType(const std::string& text) {
  if (text == "Currency") return PayoutType::Currency;
  if (text == "Item") return PayoutType::Item;
  if (text == "Resource") return PayoutType::Resource;
  return PayoutType::Other;
}

}  // namespace

std::string ToString(ProductType type) {
  switch (type) {
    case ProductType::Consumable: return "Consumable";
    case ProductType::NonConsumable: return "NonConsumable";
    case ProductType::Subscription: return "Subscription";
  }
  // Reached only by a value outside the enumerators, which is shown as its number, so 9 gives "9".
  return std::to_string(static_cast<int>(type));
}

std::string ToString(PayoutType type) {
  switch (type) {
    case PayoutType::Other: return "Other";
    case PayoutType::Currency: return "Currency";
    case PayoutType::Item: return "Item";
    case PayoutType::Resource: return "Resource";
  }
  return std::to_string(static_cast<int>(type));
}

// The error text is written only on failure, and only when the caller passes a string for it.
std::optional<ProductCatalog> ProductCatalog::FromJson(const std::string& text, std::string* error) {
  try {
    const nlohmann::json root = nlohmann::json::parse(text);
    ProductCatalog catalog;
    for (const auto& p : root.at("products")) {
      ProductCatalogItem item;
      // The id is the one required field of a product: at() throws without it, and that rejects
      // the whole catalogue. The fields read with value() have defaults, but a present field of
      // the wrong JSON type still throws.
      item.id = p.at("id").get<std::string>();
      item.type = ParseProductType(p.value("type", std::string("Consumable")));
      item.storeSpecificId = p.value("storeSpecificId", item.id);
      item.title = p.value("title", std::string());
      item.description = p.value("description", std::string());
      item.titleTerm = p.value("titleTerm", std::string());
      item.descriptionTerm = p.value("descriptionTerm", std::string());
      // The price must be a JSON string, such as "0.99"; a bare number does not convert and
      // throws.
      item.price = Decimal::Parse(p.value("price", std::string("0")));
      // Needs the price parsed above: without a display string, "0.99" is shown as it stands, with
      // no currency sign.
      item.priceString = p.value("priceString", item.price.ToString());
      item.isoCurrencyCode = p.value("isoCurrencyCode", std::string());
      if (auto payouts = p.find("payouts"); payouts != p.end())
        for (const auto& q : *payouts) {
          ProductPayout payout;
          // The name is kept as written, so a type that parses as Other can still be told apart by
          // typeString.
          payout.typeString = q.value("type", std::string("Other"));
          payout.type = ParsePayoutType(payout.typeString);
          payout.subtype = q.value("subtype", std::string());
          payout.quantity = q.value("quantity", 0.0);
          payout.data = q.value("data", std::string());
          item.payouts.push_back(std::move(payout));
        }
      catalog.products_.push_back(std::move(item));
    }
    return catalog;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

ProductCatalog ProductCatalog::LoadDefault() {
  const TextAsset* text = Resources::Load<TextAsset>(ResourcePath);
  if (!text) {
    Log::Error(std::string("[Store] The product catalogue ") + ResourcePath + " is missing");
    return {};
  }
  std::string error;
  auto catalog = FromJson(text->text(), &error);
  if (!catalog) {
    Log::Error("[Store] The product catalogue is unreadable: " + error);
    return {};
  }
  // The move takes the items out of the optional instead of copying them.
  return std::move(*catalog);
}

// With duplicate ids the first entry wins. The pointer leads into the vector, so a later Add may
// invalidate it.
const ProductCatalogItem* ProductCatalog::Find(const std::string& id) const {
  for (const ProductCatalogItem& item : products_)
    if (item.id == id) return &item;
  return nullptr;
}

}  // namespace engine
