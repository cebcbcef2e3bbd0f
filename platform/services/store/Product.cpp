/*
 * Builds a product from its catalogue entry and translates its title and description on each
 * metadata call, so a language switch needs no update here.
 */
#include "platform/services/store/Product.h"

#include "platform/services/localization/LocalizationManager.h"

namespace engine {

// The braces fill the structs by position, so these values must follow the field order in the
// header.
Product::Product(const ProductCatalogItem& item)
    : definition_{item.id, item.storeSpecificId, item.type},
      metadata_{item.priceString, item.title, item.description, item.isoCurrencyCode, item.price},
      titleTerm_(item.titleTerm),
      descriptionTerm_(item.descriptionTerm),
      payouts_(item.payouts),
      available_(true) {}

ProductMetadata Product::metadata() const {
  ProductMetadata shown = metadata_;
  std::string text;
  if (!titleTerm_.empty() && LocalizationManager::TryGetTranslation(titleTerm_, text)) shown.localizedTitle = text;
  if (!descriptionTerm_.empty() && LocalizationManager::TryGetTranslation(descriptionTerm_, text))
    shown.localizedDescription = text;
  return shown;
}

// The shared static keeps the returned reference valid when there are no payouts.
const ProductPayout& Product::payout() const {
  static const ProductPayout none;
  return payouts_.empty() ? none : payouts_.front();
}

}  // namespace engine
