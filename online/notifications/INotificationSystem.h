/*
 * Lets NotificationsManager schedule and cancel notifications by string id without knowing the
 * platform; the manager calls Initialize from its constructor, ahead of the other methods.
 */
#pragma once
// The platform side of local notifications.
#include <string>

#include "platform/engine/time/DateTime.h"

namespace Notifications {

class INotificationSystem {
 public:
  virtual ~INotificationSystem() = default;
  virtual void Initialize() = 0;
  virtual void RegisterNotification(const std::string& id, const std::string& title, const std::string& text,
                                    engine::DateTime fireDate, bool everyday) = 0;
  virtual void UnregisterNotification(const std::string& id) = 0;
  virtual void UnregisterAllNotifications() = 0;
};

}  // namespace Notifications
