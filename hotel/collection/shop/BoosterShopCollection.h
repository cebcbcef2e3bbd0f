#pragma once
// The configuration "BoosterShopConfig": the chest offers in display order.
#include "hotel/collection/shop/BoosterShopConfig.h"
#include "platform/serial/core/Array.h"

namespace Boosters {

struct BoosterShopCollection {
  static constexpr const char* ConfigName = "BoosterShopConfig";

  serial::Array<BoosterShopConfig> configs;

  template <class V>
  void Fields(V& v) {
    v("configs", configs);
  }
};

}  // namespace Boosters
