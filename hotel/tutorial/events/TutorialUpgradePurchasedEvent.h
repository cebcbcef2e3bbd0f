#pragma once
// Fires on every purchase of the room's upgrade of the type; once it has,
// the next premium-upgrade purchase triggers its hint and it stops listening.
#include "framework/shared/UpgradeType.h"
#include "hotel/tutorial/events/TutorialEvent.h"

namespace Signals {
struct UpgradePurchasedSignal;
struct ShopItemPurchasedSignal;
}

namespace Tutorial {

class TutorialUpgradePurchasedEvent : public TutorialEvent {
 public:
  TutorialUpgradePurchasedEvent(std::string name, int roomId, Managers::Upgrades::UpgradeType type);
  ~TutorialUpgradePurchasedEvent() override;
  void OnUpgradePurchased(const Signals::UpgradePurchasedSignal& signal);
  void OnShopItemPurchased(const Signals::ShopItemPurchasedSignal& signal);

  bool fired = false;

 private:
  void StopAll();
  int _roomId;
  Managers::Upgrades::UpgradeType _type;
  bool _upgradeSubscribed = false;
  bool _shopSubscribed = false;
};

}  // namespace Tutorial
