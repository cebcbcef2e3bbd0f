/*
 * Works out what the next level of an upgrade costs and copies one upgrade's data onto another.
 */
#include "economy/upgrades/Upgrade.h"

namespace Managers::Upgrades {

using bignum::BigInteger;

Upgrade::Upgrade(serial::Array<BigInteger> price, BigInteger coef, BigInteger defaultPrice, int id,
                 UpgradeType upgradeType, std::vector<std::string> values, std::string titleKey, std::string descKey,
                 int iconId, int sortPriority)
    : sortPriority(sortPriority),
      id(id),
      upgradeType(upgradeType),
      price(std::move(price)),
      defaultPrice(std::move(defaultPrice)),
      coef(std::move(coef)),
      titleKey(std::move(titleKey)),
      descKey(std::move(descKey)),
      iconId(iconId),
      values(std::move(values)) {}

BigInteger Upgrade::GetPrice() const {
  // With three listed prices, levels 0 to 2 read the list and level 3 costs defaultPrice x coef ^
  // 3. A negative level costs defaultPrice, since its exponent is taken as 0.
  if (level >= 0 && static_cast<size_t>(level) < price.size()) return price[static_cast<size_t>(level)];
  return defaultPrice * BigInteger::Pow(coef, level < 0 ? 0 : level);
}

// The level is copied too, so a caller that wants to keep the bought levels must first put them
// into source, as MergeCatalogue does.
void Upgrade::ApplyValues(const Upgrade& source) {
  sortPriority = source.sortPriority;
  upgradeType = source.upgradeType;
  price = source.price;
  defaultPrice = source.defaultPrice;
  coef = source.coef;
  titleKey = source.titleKey;
  descKey = source.descKey;
  iconId = source.iconId;
  values = source.values;
  level = source.level;
}

}  // namespace Managers::Upgrades
