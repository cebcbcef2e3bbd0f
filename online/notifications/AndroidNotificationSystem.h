#pragma once
// Local notifications on the platform's notification API, on one channel.
// The platform ids of the notifications posted are kept by the game's id in
// DataStorage under "anroid_notification_ids", so they can be cancelled.
#include <memory>
#include <string>

#include "framework/registry/GameManagerReference.h"
#include "framework/storage/DataStorage.h"
#include "online/notifications/INotificationSystem.h"
#include "platform/serial/core/Dictionary.h"
#include "platform/serial/core/Registry.h"

namespace Notifications {

class AndroidNotificationSystem : public INotificationSystem {
 public:
  static constexpr const char* DataIdsKey = "anroid_notification_ids";
  using IdMap = serial::Boxed<serial::Dictionary<std::string, int>>;

  AndroidNotificationSystem(std::string channelId, std::string channelName, std::string channelDescription,
                            std::string smallIcon, std::string largeIcon);

  void Initialize() override;
  // Fires once: `everyday` has no effect.
  void RegisterNotification(const std::string& id, const std::string& title, const std::string& text,
                            engine::DateTime fireDate, bool everyday) override;
  void UnregisterNotification(const std::string& id) override;
  void UnregisterAllNotifications() override;

  // The map of the notifications posted, or null.
  const IdMap* notificationIds() const { return _notificationIds.get(); }

 private:
  void Store();

  std::string _channelId;
  std::string _channelName;
  std::string _channelDescription;
  std::string _smallIcon;
  std::string _largeIcon;
  GameCore::GameManagerReference<Managers::DataStorage> _dataStorage;
  std::shared_ptr<IdMap> _notificationIds;
};

}  // namespace Notifications
