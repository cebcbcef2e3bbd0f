/*
 * Announces the end of the bonus game by signal, prepares the view and passes the win to
 * PlayMoney.
 */
#include "slots/presentation/notifications/SlotBonusGameCompletedNotification.h"

#include "slots/model/SlotSignals.h"

namespace Tavrin::MiniGames::Slots::Notifications {

void SlotBonusGameCompletedNotification::ActivateNotification(const Data::SlotNotificationBundle& bundle) {
  if (GameCore::ISignalSystem* bus = Signals()) bus->Fire(BonusGameCompletedNotificationSignal{});
  Prepare();
  // A fade leaves the label's alpha where it ended, and setting a number does not restore it.
  if (NotificationNumberLabel* label = m_winLabel.get()) label->SetAlpha(1);
  PlayMoney(bundle.GetNumber("BonusGameWin"), false);
}

}  // namespace Tavrin::MiniGames::Slots::Notifications
