/*
 * Hands each request to the notification system it was given and then logs it. A null system is
 * accepted: requests then have no effect beyond their log line.
 */
#include "online/notifications/NotificationsManager.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"

namespace Notifications {

NotificationsManager::NotificationsManager(std::shared_ptr<INotificationSystem> notificationSystem)
    : _notificationSystem(std::move(notificationSystem)) {
  // Done in the constructor, so the system is initialised before a request can reach it through
  // this manager.
  if (_notificationSystem) _notificationSystem->Initialize();
}

void NotificationsManager::RegisterNotification(const std::string& id, const std::string& title,
                                                const std::string& text, engine::DateTime fireDate, bool everyday) {
  if (_notificationSystem) _notificationSystem->RegisterNotification(id, title, text, fireDate, everyday);
  // Written with or without a system, so the line records the request and does not prove that
  // something was scheduled.
  engine::Log::Info(engine::Format("Notification was registered: id={0} title={1} text={2} fireDate={3} everyday={4}",
                                   id, title, text, fireDate.ToString(), everyday));
}

void NotificationsManager::UnregisterNotification(const std::string& id) {
  if (_notificationSystem) _notificationSystem->UnregisterNotification(id);
  engine::Log::Info("Notification with id " + id + " was unregistered");
}

void NotificationsManager::UnregisterAllNotifications() {
  if (_notificationSystem) _notificationSystem->UnregisterAllNotifications();
  engine::Log::Info("All notifications was unregistered");
}

}  // namespace Notifications
