/*
 * Plain data types that carry an event from its firer to its receivers; those without fields tell
 * only that something happened. InAppPurchasedSignal copies its data from a store product in its
 * constructor, while the others are default-constructed and then filled in. A default is not a
 * marker for missing data: RoomId 0 or currency A looks the same whether it was set or left alone.
 */
#pragma once
// The shared signal catalogue of namespace Signals. Payload fields are public
// and set by the firer; receivers read them.
#include <string>
#include <string_view>

#include "framework/shared/CurrencyType.h"
#include "framework/shared/UpgradeType.h"
#include "framework/signals/Signal.h"
#include "platform/bignum/BigInteger.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/math/Vector3.h"
#include "platform/services/store/Product.h"

namespace Signals {

using GameCore::SignalBase;

enum class ShopItemType : int { Upgrade = 0, PremiumUpgrade = 1 };
// The argument only selects the overload; its value is ignored, so both enumerators give the same
// string.
constexpr std::string_view NetClassName(ShopItemType) { return "Signals.ShopItemType"; }

struct WalletUpdatedSignal : SignalBase {
  Currency::CurrencyType CurrencyType = Currency::CurrencyType::A;
  bignum::BigInteger CurrentValue;
  bignum::BigInteger Delta;
};

struct RoomOpenedSignal : SignalBase {
  int RoomId = 0;
};

struct RoomUpgradeSignal : SignalBase {
  int RoomId = 0;
  int CurrentLevel = 0;
};

struct RoomCollectedSignal : SignalBase {
  // Spelled RoomID here, while the other room signals that carry a room use RoomId.
  int RoomID = 0;
  bignum::BigInteger Amount;
};

struct RoomClickedSignal : SignalBase {
  int RoomId = 0;
  bool Swipe = false;
};

struct RoomSpeedUpdatedSignal : SignalBase {
  int IconId = 0;
  int KeyLevel = 0;
};

struct RoomIncomeUpdatedSignal : SignalBase {
  int IconId = 0;
  int KeyLevel = 0;
};

struct RoomsUpdateSignal : SignalBase {};

struct UpgradeModeSignal : SignalBase {
  bool UpgradeMode = false;
};

struct UpgradePurchasedSignal : SignalBase {
  int RoomId = 0;
  Managers::Upgrades::UpgradeType UpgradeType = Managers::Upgrades::UpgradeType::AutoCollect;
};

struct GlobalUpgradePurchasedSignal : SignalBase {};

struct UpgradeSignal : SignalBase {};

struct ShopItemPurchasedSignal : SignalBase {
  int id = 0;
  Currency::CurrencyType currencyType = Currency::CurrencyType::A;
  bignum::BigInteger price;
  ShopItemType type = ShopItemType::Upgrade;
};

// Income for a span was paid at once; the span in whole minutes.
struct TimeSkipSignal : SignalBase {
  int Minutes = 0;
};

struct ResetSignal : SignalBase {};

struct WatchSignal : SignalBase {};

struct ZoomClickedSignal : SignalBase {
  bool Zoom = false;
  engine::Action<> Callback;
};

// Starts the coins' flight to the wallet; it carries no amount.
struct FlyToWalletSignal : SignalBase {
  engine::Vector3 Position;
  Currency::CurrencyType CurrencyType = Currency::CurrencyType::A;
};

struct ChestOpenedSignal : SignalBase {};

struct ChestPurchasedSignal : SignalBase {
  int chestId = 0;
  int chestType = 0;
};

struct BonusReceivedSignal : SignalBase {};

struct QuizGameSignal : SignalBase {
  bool Started = false;
};

// IAPRequestButton fires this just before it asks the store to begin, so it does not mean that the
// purchase succeeded.
struct IapStartedSignal : SignalBase {};

struct IapEndedSignal : SignalBase {};

struct OnAdWatchedSignal : SignalBase {};

// A store purchase completed and was accepted.
struct InAppPurchasedSignal : SignalBase {
  // There is no default constructor, so this signal cannot exist without a product, and explicit
  // keeps a Product from turning into a signal unnoticed.
  explicit InAppPurchasedSignal(const engine::Product& purchased)
      : product(purchased),
        isoCurrencyCode(purchased.metadata().isoCurrencyCode),
        receipt(purchased.receipt()),
        localizedPrice(purchased.metadata().localizedPrice.ToString()),
        storeSpecificId(purchased.definition().storeSpecificId),
        transactionId(purchased.transactionID()) {}

  // The initializers read the constructor's parameter and not this member, so they do not depend
  // on the order in which the fields are declared.
  engine::Product product;
  std::string isoCurrencyCode;
  std::string receipt;
  // Kept as text; a receiver that has to calculate with the price should take it from the
  // product's metadata.
  std::string localizedPrice;
  std::string storeSpecificId;
  std::string transactionId;
};

}  // namespace Signals
