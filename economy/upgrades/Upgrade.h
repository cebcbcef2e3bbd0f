#pragma once
// One shop upgrade of a currency, as bought and saved: its prices by level,
// what it does and how many levels were bought. A bought upgrade is the same
// object in the catalogue and in the purchased list.
#include <string>
#include <string_view>
#include <vector>

#include "framework/shared/UpgradeType.h"
#include "platform/bignum/BigInteger.h"
#include "platform/serial/core/Array.h"

namespace Managers::Upgrades {

class Upgrade {
 public:
  static constexpr std::string_view NetClassName = "Managers.Upgrades.Upgrade";

  Upgrade() = default;
  Upgrade(serial::Array<bignum::BigInteger> price, bignum::BigInteger coef, bignum::BigInteger defaultPrice, int id,
          UpgradeType upgradeType, std::vector<std::string> values, std::string titleKey, std::string descKey,
          int iconId, int sortPriority);

  // The price of the next level: price[level] while the list reaches,
  // beyond it defaultPrice x coef ^ level.
  bignum::BigInteger GetPrice() const;
  bignum::BigInteger Price() const { return GetPrice(); }

  // Takes every field of `source` but the id.
  void ApplyValues(const Upgrade& source);

  int sortPriority = 0;
  int id = 0;
  UpgradeType upgradeType = UpgradeType::AutoCollect;
  serial::Array<bignum::BigInteger> price;
  bignum::BigInteger defaultPrice;
  bignum::BigInteger coef;
  std::string titleKey;
  std::string descKey;
  int iconId = 0;
  std::vector<std::string> values;
  int level = 0;

  template <class V>
  void Fields(V& v) {
    v("sortPriority", sortPriority);
    v("id", id);
    v("upgradeType", upgradeType);
    v("price", price);
    v("defaultPrice", defaultPrice);
    v("coef", coef);
    v("titleKey", titleKey);
    v("descKey", descKey);
    v("iconId", iconId);
    v("values", values);
    v("level", level);
  }
};

}  // namespace Managers::Upgrades
