/*
 * Turns pausing the app into a batch of scheduled notifications and resuming it into their
 * removal. The batch is computed from a single reading of the local clock: a run of daily
 * reminders first, then one separate away notice. Each batch is built from scratch and reuses the
 * same ids, so it relies on the previous one having been cleared.
 */
#include "online/notifications/PelluxNotifications.h"

#include "platform/engine/time/DateTime.h"
#include "platform/services/localization/LocalizationManager.h"

namespace Notifications {

PelluxNotifications::PelluxNotifications()
    : _dailyPushTime(18, 30, 0),
      _awayPushTime(9, 0, 0),
      _dailyNotificationIdPrefix("daily_"),
      _dailyTexts{"push messages /PUSH_1", "push messages /PUSH_2", "push messages /PUSH_3"},
      _awayNotificationID("away"),
      _awayNotificationTitle("push messages /PUSH_TITLE"),
      _awayNotificationDesc("push messages /PUSH_4") {}

void PelluxNotifications::Awake() { UnregisterAll(); }

void PelluxNotifications::OnApplicationPause(bool paused) {
  if (paused)
    RegisterNotifications();
  else
    UnregisterAll();
}

void PelluxNotifications::UnregisterAll() {
  // Cancels everything the manager handles, not just the ids made here.
  if (NotificationsManager* manager = _notificationsManager.Value()) manager->UnregisterAllNotifications();
}

void PelluxNotifications::RegisterNotifications() {
  NotificationsManager* manager = _notificationsManager.Value();
  if (!manager) return;
  using engine::LocalizationManager;
  const engine::DateTime now = engine::DateTime::Now();
  const engine::TimeSpan timeOfDay(now.Hour(), now.Minute(), now.Second());
  // Paused at 17:00, the first reminder falls today at 18:30; at exactly 18:30:00 or later it
  // falls tomorrow, as the comparison is strict.
  engine::DateTime fireDate = (timeOfDay < _dailyPushTime ? now.Date() : now.Date().AddDays(1)) + _dailyPushTime;
  int counter = 1;
  // Ten rounds over three texts give daily_1 to daily_30 on consecutive days, each text returning
  // every third day.
  for (int round = 0; round < 10; ++round)
    for (const std::string& term : _dailyTexts) {
      manager->RegisterNotification(_dailyNotificationIdPrefix + std::to_string(counter),
                                    LocalizationManager::GetTranslation(DailyTitle),
                                    LocalizationManager::GetTranslation(term), fireDate, false);
      fireDate = fireDate.AddDays(1);
      ++counter;
    }
  engine::DateTime awayDate = now.AddDays(2);
  // Only hours are compared: a pause on Monday at 9:45 gives Wednesday 9:00, one at 10:00 gives
  // Thursday 9:00.
  if (awayDate.Hour() > _awayPushTime.Hours()) awayDate = awayDate.AddDays(1);
  manager->RegisterNotification(_awayNotificationID, LocalizationManager::GetTranslation(_awayNotificationTitle),
                                LocalizationManager::GetTranslation(_awayNotificationDesc),
                                awayDate.Date() + _awayPushTime, false);
}

}  // namespace Notifications
