#pragma once
// The free-spin end notice: "YOU MAKE {0} FREE SPINS AND WON" and the run's
// chips counted up; a run that won nothing shows nothing and ends at once.
#include "slots/presentation/notifications/SlotMoneyNotification.h"

namespace Tavrin::MiniGames::Slots::Notifications {

class SlotFreeSpinCompletedNotification : public SlotMoneyNotification {
 public:
  static constexpr const char* MESSAGE = "YOU MAKE {0} FREE SPINS AND WON";

  SlotFreeSpinCompletedNotification() : SlotMoneyNotification(SlotNotificationType::FreeSpinCompleted) {}
  void ActivateNotification(const Data::SlotNotificationBundle& bundle) override;
};

}  // namespace Tavrin::MiniGames::Slots::Notifications
