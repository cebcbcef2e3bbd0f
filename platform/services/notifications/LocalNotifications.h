#pragma once
// The platform's local notifications, headless: channels are registered,
// notifications are posted on a channel with a fire time and get an id of
// the platform, and can be cancelled one by one or all at once. Everything
// is recorded for the tests and the terminal; a notification whose fire
// time has passed on the game clock counts as shown.
#include <string>
#include <vector>

#include "platform/engine/time/DateTime.h"

namespace engine {

class LocalNotifications {
 public:
  enum class Importance { None = 0, Low = 2, Default = 3, High = 4 };
  struct Channel {
    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
  };
  struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    DateTime fireTime;
  };
  struct Posted {
    int id = 0;
    std::string channelId;
    Notification notification;
    bool cancelled = false;
  };

  static void RegisterNotificationChannel(const Channel& channel);
  // The platform's id of the posted notification.
  static int SendNotification(const Notification& notification, const std::string& channelId);
  static void CancelNotification(int id);
  static void CancelAllNotifications();

  static const std::vector<Channel>& channels();
  // Every notification posted, cancelled ones included, in posting order.
  static const std::vector<Posted>& posted();
  // The notifications not cancelled whose fire time is still ahead.
  static std::vector<Posted> Pending();
  // The notifications not cancelled whose fire time has come.
  static std::vector<Posted> Shown();
};

}  // namespace engine
