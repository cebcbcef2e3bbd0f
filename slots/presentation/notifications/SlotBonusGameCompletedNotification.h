#pragma once
// The bonus-game end notice: the chips won in the bonus game counted up.
#include "slots/presentation/notifications/SlotMoneyNotification.h"

namespace Tavrin::MiniGames::Slots::Notifications {

class SlotBonusGameCompletedNotification : public SlotMoneyNotification {
 public:
  SlotBonusGameCompletedNotification() : SlotMoneyNotification(SlotNotificationType::BonusGameCompleted) {}
  void ActivateNotification(const Data::SlotNotificationBundle& bundle) override;
};

}  // namespace Tavrin::MiniGames::Slots::Notifications
