/*
 * Posts and cancels notifications through LocalNotifications and keeps a map from the game's
 * string id to the integer the platform returned. Initialize has to come first, because it
 * registers the channel that every send names and reads back the stored map. Each later change to
 * the map is followed by Store, so the saved copy keeps step with memory.
 */
#include "online/notifications/AndroidNotificationSystem.h"

#include "platform/services/notifications/LocalNotifications.h"

namespace Notifications {

using engine::LocalNotifications;

AndroidNotificationSystem::AndroidNotificationSystem(std::string channelId, std::string channelName,
                                                     std::string channelDescription, std::string smallIcon,
                                                     std::string largeIcon)
    : _channelId(std::move(channelId)),
      _channelName(std::move(channelName)),
      _channelDescription(std::move(channelDescription)),
      _smallIcon(std::move(smallIcon)),
      _largeIcon(std::move(largeIcon)) {}

void AndroidNotificationSystem::Initialize() {
  LocalNotifications::Channel channel;
  channel.id = _channelId;
  channel.name = _channelName;
  channel.description = _channelDescription;
  channel.importance = LocalNotifications::Importance::High;
  LocalNotifications::RegisterNotificationChannel(channel);
  // Dropped before the read, so a repeated call without storage does not keep an old map.
  _notificationIds = nullptr;
  if (Managers::DataStorage* storage = _dataStorage.Value()) storage->ReadData(DataIdsKey, _notificationIds);
}

void AndroidNotificationSystem::RegisterNotification(const std::string& id, const std::string& title,
                                                     const std::string& text, engine::DateTime fireDate, bool) {
  LocalNotifications::Notification notification;
  notification.title = title;
  notification.text = text;
  notification.smallIcon = _smallIcon;
  notification.fireTime = fireDate;
  notification.largeIcon = _largeIcon;
  const int platformId = LocalNotifications::SendNotification(notification, _channelId);
  if (!_notificationIds) _notificationIds = std::make_shared<IdMap>();
  // If "daily_1" is posted and the platform answers 57, the map holds daily_1 -> 57, the number a
  // later cancel needs.
  _notificationIds->value.Set(id, platformId);
  Store();
}

void AndroidNotificationSystem::UnregisterNotification(const std::string& id) {
  if (!_notificationIds) return;
  const int* platformId = _notificationIds->value.Find(id);
  if (!platformId) return;
  // The cancel must precede the removal, since platformId points into the map entry.
  LocalNotifications::CancelNotification(*platformId);
  _notificationIds->value.Remove(id);
  Store();
}

void AndroidNotificationSystem::UnregisterAllNotifications() {
  // Needs no ids, so it works even when no map was loaded.
  LocalNotifications::CancelAllNotifications();
  if (!_notificationIds) _notificationIds = std::make_shared<IdMap>();
  _notificationIds->value.Clear();
  Store();
}

void AndroidNotificationSystem::Store() {
  // Without a storage manager the map lives in memory only.
  if (Managers::DataStorage* storage = _dataStorage.Value())
    storage->PutData(DataIdsKey, serial::ObjectRef(_notificationIds));
}

}  // namespace Notifications
