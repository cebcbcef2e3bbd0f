/*
 * Shows the total of a free-spin run, or completes straight away if there is none.
 */
#include "slots/presentation/notifications/SlotFreeSpinCompletedNotification.h"

#include "platform/engine/core/StringFormat.h"
#include "slots/model/SlotSignals.h"

namespace Tavrin::MiniGames::Slots::Notifications {

void SlotFreeSpinCompletedNotification::ActivateNotification(const Data::SlotNotificationBundle& bundle) {
  const int win = bundle.GetNumber("FreeSpinsWin");
  // Whoever waits for the completion event must still get it, so it is raised here without firing
  // the signal or preparing the view.
  if (win == 0) {
    SendNoficationCompleted();
    return;
  }
  if (GameCore::ISignalSystem* bus = Signals()) bus->Fire(FreeSpinNotificationSignal{});
  Prepare();
  if (engine::ui::Text* info = m_infoLabel.get()) info->SetText(engine::Format(MESSAGE, bundle.GetNumber("FreeSpins")));
  PlayMoney(win, true);
}

}  // namespace Tavrin::MiniGames::Slots::Notifications
