/*
 * Keeps one record of channels and posted notifications in a function-local state, which S() hands
 * to each method. Sending appends an entry under a new id and cancelling only flags it, so entries
 * stay until the reset hook replaces the state. Pending and Shown store nothing: they compare fire
 * times with the clock when asked.
 */
#include "platform/services/notifications/LocalNotifications.h"

#include "platform/engine/loop/Engine.h"

namespace engine {
namespace {

struct NotificationState {
  std::vector<LocalNotifications::Channel> channels;
  std::vector<LocalNotifications::Posted> posted;
  int lastId = 0;
};

// The hook is registered once, on the first call; after a reset, ids start at 1 again.
NotificationState& S() {
  static NotificationState state;
  static const bool hooked = [] {
    Engine::AddResetHook([] { state = NotificationState(); });
    return true;
  }();
  (void)hooked;
  return state;
}

}  // namespace

// A known id is overwritten in place, so ids stay unique and the order of registration holds.
void LocalNotifications::RegisterNotificationChannel(const Channel& channel) {
  for (Channel& existing : S().channels)
    if (existing.id == channel.id) {
      existing = channel;
      return;
    }
  S().channels.push_back(channel);
}

int LocalNotifications::SendNotification(const Notification& notification, const std::string& channelId) {
  Posted posted;
  posted.id = ++S().lastId;
  posted.channelId = channelId;
  posted.notification = notification;
  S().posted.push_back(posted);
  return posted.id;
}

void LocalNotifications::CancelNotification(int id) {
  for (Posted& posted : S().posted)
    if (posted.id == id) posted.cancelled = true;
}

void LocalNotifications::CancelAllNotifications() {
  for (Posted& posted : S().posted) posted.cancelled = true;
}

const std::vector<LocalNotifications::Channel>& LocalNotifications::channels() { return S().channels; }
const std::vector<LocalNotifications::Posted>& LocalNotifications::posted() { return S().posted; }

// A fire time equal to now belongs to Shown, so an uncancelled entry is in exactly one list at a
// given moment.
std::vector<LocalNotifications::Posted> LocalNotifications::Pending() {
  const DateTime now = DateTime::Now();
  std::vector<Posted> pending;
  for (const Posted& posted : S().posted)
    if (!posted.cancelled && posted.notification.fireTime > now) pending.push_back(posted);
  return pending;
}

std::vector<LocalNotifications::Posted> LocalNotifications::Shown() {
  const DateTime now = DateTime::Now();
  std::vector<Posted> shown;
  for (const Posted& posted : S().posted)
    if (!posted.cancelled && posted.notification.fireTime <= now) shown.push_back(posted);
  return shown;
}

}  // namespace engine
