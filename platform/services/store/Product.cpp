#include "platform/services/store/Product.h"

namespace engine {

Product::Product(const ProductCatalogItem& item)
    : definition_{item.id, item.storeSpecificId, item.type},
      metadata_{item.priceString, item.title, item.description, item.isoCurrencyCode, item.price},
      payouts_(item.payouts),
      available_(true) {}

const ProductPayout& Product::payout() const {
  static const ProductPayout none;
  return payouts_.empty() ? none : payouts_.front();
}

}  // namespace engine
