#pragma once
// Reminders while the app is in the background: when the app is paused, one
// notification every evening for thirty days and one come-back notification
// two or three days ahead are scheduled; all are cancelled when the
// component wakes and whenever the app is active again.
#include <string>
#include <vector>

#include "framework/registry/GameManagerReference.h"
#include "online/notifications/NotificationsManager.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/time/TimeSpan.h"

namespace Notifications {

class PelluxNotifications : public engine::Behaviour {
 public:
  static constexpr const char* DailyTitle = "push messages /PUSH_TITLE";

  PelluxNotifications();

  // Builds the schedule (local time); nothing without a registered manager.
  void RegisterNotifications();

  engine::TimeSpan _dailyPushTime;
  engine::TimeSpan _awayPushTime;
  std::string _dailyNotificationIdPrefix;
  std::vector<std::string> _dailyTexts;
  std::string _awayNotificationID;
  std::string _awayNotificationTitle;
  std::string _awayNotificationDesc;

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;

 private:
  void UnregisterAll();

  GameCore::GameManagerReference<NotificationsManager> _notificationsManager;
};

}  // namespace Notifications
