/*
 * Links two purchases in order: a matching room upgrade fires the event, and a premium shop
 * purchase after that triggers the hint and ends both subscriptions.
 */
#include "hotel/tutorial/events/TutorialUpgradePurchasedEvent.h"

#include "framework/signals/catalogue/Signals.h"

namespace Tutorial {

TutorialUpgradePurchasedEvent::TutorialUpgradePurchasedEvent(std::string name, int roomId,
                                                             Managers::Upgrades::UpgradeType type)
    : TutorialEvent(std::move(name)), _roomId(roomId), _type(type) {
  Listen<Signals::UpgradePurchasedSignal, &TutorialUpgradePurchasedEvent::OnUpgradePurchased>(this, _upgradeSubscribed);
  Listen<Signals::ShopItemPurchasedSignal, &TutorialUpgradePurchasedEvent::OnShopItemPurchased>(this, _shopSubscribed);
}

TutorialUpgradePurchasedEvent::~TutorialUpgradePurchasedEvent() { StopAll(); }

// Can run twice, from the shop handler and again from the destructor, since each flag is cleared
// once its subscription ends.
void TutorialUpgradePurchasedEvent::StopAll() {
  StopListening<Signals::UpgradePurchasedSignal, &TutorialUpgradePurchasedEvent::OnUpgradePurchased>(this, _upgradeSubscribed);
  StopListening<Signals::ShopItemPurchasedSignal, &TutorialUpgradePurchasedEvent::OnShopItemPurchased>(this, _shopSubscribed);
}

void TutorialUpgradePurchasedEvent::OnUpgradePurchased(const Signals::UpgradePurchasedSignal& signal) {
  // Both room and type must match.
  if (signal.RoomId != _roomId || signal.UpgradeType != _type) return;
  // Set before the callback and not reset, which opens the way for the shop handler.
  fired = true;
  if (OnFired) OnFired(this);
}

void TutorialUpgradePurchasedEvent::OnShopItemPurchased(const Signals::ShopItemPurchasedSignal& signal) {
  // Premium purchases made before the first matching upgrade are ignored without unsubscribing.
  if (!fired || signal.type != Signals::ShopItemType::PremiumUpgrade) return;
  RaiseHintTriggered();
  StopAll();
}

}  // namespace Tutorial
