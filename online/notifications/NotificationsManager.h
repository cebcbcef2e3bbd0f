#pragma once
// The registered service of local notifications: it forwards to the
// platform's notification system and logs each change.
#include <memory>
#include <string>

#include "framework/registry/IGameManager.h"
#include "online/notifications/INotificationSystem.h"

namespace Notifications {

class NotificationsManager : public virtual GameCore::IGameManager {
 public:
  // Keeps the system and initialises it.
  explicit NotificationsManager(std::shared_ptr<INotificationSystem> notificationSystem);

  void RegisterNotification(const std::string& id, const std::string& title, const std::string& text,
                            engine::DateTime fireDate, bool everyday);
  void UnregisterNotification(const std::string& id);
  void UnregisterAllNotifications();

  INotificationSystem* notificationSystem() const { return _notificationSystem.get(); }

 private:
  std::shared_ptr<INotificationSystem> _notificationSystem;
};

}  // namespace Notifications
