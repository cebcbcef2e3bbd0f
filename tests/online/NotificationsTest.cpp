/*
 * Checks what the game schedules as local notifications when it is paused, what it cancels when it
 * resumes, and how notification ids outlive a run. Tests set the clock by hand, then a pause or a
 * direct call sends requests from PelluxNotifications through NotificationsManager to the Android
 * system, and the results are read back from LocalNotifications. A stored map from game id to
 * platform id links the two sides. The manager is registered before the scheduler is added, except
 * where its absence is the point.
 */
#include <gtest/gtest.h>

#include "online/notifications/AndroidNotificationSystem.h"
#include "online/notifications/NotificationsManager.h"
#include "online/notifications/PelluxNotifications.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Clock.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/services/notifications/LocalNotifications.h"
#include "tests/online/support/OnlineTest.h"

namespace {

using engine::DateTime;
using engine::LocalNotifications;
using Notifications::AndroidNotificationSystem;
using Notifications::NotificationsManager;
using Notifications::PelluxNotifications;

// Creates no manager or scheduler on its own, so a test can first set the clock, or take the data
// storage away, and then build the service in that state.
class NotificationsTest : public online_test::OnlineTest {
 protected:
  // The notification service as start-up creates it.
  void RegisterManager() {
    // The arguments are the channel id, name and description, then the small and the large icon.
    // The tests below expect exactly these values back.
    manager = std::make_shared<NotificationsManager>(
        std::make_shared<AndroidNotificationSystem>("pellucia", "Pellucia Channel", "Pellucia notifications", "icon_0",
                                                    "icon_1"));
    // The scheduler is not handed the manager, so this registration is what lets it schedule
    // anything. A second call replaces the fixture's pointer with a newly built manager.
    GameCore::ManagersHolder::AddManager(manager);
  }
  PelluxNotifications* AddScheduler() {
    // Adding the component also runs its wake-up code, which cancels what is already pending.
    // Register anything that must stay pending after this call.
    return engine::GameObject::Create("Notifications")->AddComponent<PelluxNotifications>();
  }
  // The pending notification of a game id, found through the stored id map.
  const LocalNotifications::Posted* Pending(const std::string& id) {
    // Returns null in three cases: no map is stored, the map lacks the id, or no uncancelled
    // record carries the platform id. Callers therefore assert on the result before reading
    // through it.
    const auto* map = StoredIds();
    if (!map) return nullptr;
    const int* platformId = map->value.Find(id);
    if (!platformId) return nullptr;
    // Cancelled records stay in the posted list with a flag, so they have to be skipped here. The
    // result points into that list, so read it before more is posted.
    for (const auto& p : LocalNotifications::posted())
      if (p.id == *platformId && !p.cancelled) return &p;
    return nullptr;
  }
  const AndroidNotificationSystem::IdMap* StoredIds() {
    // The result of TryGetData is not checked: when nothing is stored the pointer is expected to
    // stay null, and null is returned.
    std::shared_ptr<AndroidNotificationSystem::IdMap> map;
    storage->TryGetData(AndroidNotificationSystem::DataIdsKey, map);
    // The local pointer ends with this call, so the fixture keeps a share of the map to keep the
    // returned raw pointer valid. The next call replaces that share.
    held_ = map;
    return map.get();
  }

  std::shared_ptr<NotificationsManager> manager;

 private:
  std::shared_ptr<AndroidNotificationSystem::IdMap> held_;
};

// No scheduler and no pause are involved: building the service alone has to produce the channel.
TEST_F(NotificationsTest, TheChannelIsRegisteredWhenTheManagerIsMade) {
  RegisterManager();
  ASSERT_EQ(LocalNotifications::channels().size(), 1u);
  const auto& channel = LocalNotifications::channels()[0];
  EXPECT_EQ(channel.id, "pellucia");
  EXPECT_EQ(channel.name, "Pellucia Channel");
  EXPECT_EQ(channel.description, "Pellucia notifications");
  EXPECT_EQ(channel.importance, LocalNotifications::Importance::High);
  EXPECT_FALSE(channel.canBypassDnd || channel.canShowBadge || channel.enableLights || channel.enableVibration);
}

TEST_F(NotificationsTest, APauseSchedulesThirtyEveningsAndTheComeBack) {
  // 17:00 is before the 18:30 slot, so the first evening is still the same day and notification n
  // falls on May n. Thirty evenings fit within May.
  engine::Clock::SetNow(DateTime(2024, 5, 1, 17, 0, 0));
  RegisterManager();
  AddScheduler();
  engine::Application::SetPaused(true);

  // Thirty evenings plus one come-back message.
  ASSERT_EQ(LocalNotifications::Pending().size(), 31u);
  const char* texts[] = {"push messages /PUSH_1", "push messages /PUSH_2", "push messages /PUSH_3"};
  for (int n = 1; n <= 30; ++n) {
    SCOPED_TRACE(n);
    const auto* posted = Pending("daily_" + std::to_string(n));
    ASSERT_NE(posted, nullptr);
    EXPECT_EQ(posted->notification.fireTime, DateTime(2024, 5, n, 18, 30, 0));
    EXPECT_EQ(posted->notification.title, engine::LocalizationManager::GetTranslation("push messages /PUSH_TITLE"));
    // The three texts rotate: n = 1, 2, 3 use PUSH_1, PUSH_2, PUSH_3, and n = 4 gives index 3 % 3
    // = 0, which is PUSH_1 again.
    EXPECT_EQ(posted->notification.text, engine::LocalizationManager::GetTranslation(texts[(n - 1) % 3]));
    EXPECT_EQ(posted->channelId, "pellucia");
    EXPECT_EQ(posted->notification.smallIcon, "icon_0");
    EXPECT_EQ(posted->notification.largeIcon, "icon_1");
  }
  const auto* away = Pending("away");
  ASSERT_NE(away, nullptr);
  // The pause came after 10:00, so the come-back is three days later at 9:00; the next test covers
  // the earlier hours.
  EXPECT_EQ(away->notification.fireTime, DateTime(2024, 5, 4, 9, 0, 0));
  EXPECT_EQ(away->notification.text, engine::LocalizationManager::GetTranslation("push messages /PUSH_4"));
  EXPECT_EQ(StoredIds()->value.size(), 31u);
  EXPECT_TRUE(log.Contains("Notification was registered: id=daily_1 title=" +
                           engine::LocalizationManager::GetTranslation("push messages /PUSH_TITLE") + " text=" +
                           engine::LocalizationManager::GetTranslation("push messages /PUSH_1") +
                           " fireDate=2024-05-01 18:30:00 everyday=False"));
}

TEST_F(NotificationsTest, TheFirstEveningAndTheComeBackDayFollowTheTimeOfThePause) {
  struct Case {
    DateTime pausedAt;
    DateTime firstDaily;
    DateTime away;
  };
  // Two limits are tested. A pause at 18:29:59 still gets that day's 18:30, while one at exactly
  // 18:30:00 starts the next day. A pause at 8:00 or 9:40 puts the come-back two days ahead, and
  // one from 10:00 on puts it three days ahead. The last row carries both dates over the end of
  // the year.
  const Case cases[] = {
      {DateTime(2024, 5, 1, 18, 30, 0), DateTime(2024, 5, 2, 18, 30, 0), DateTime(2024, 5, 4, 9, 0, 0)},
      {DateTime(2024, 5, 1, 18, 29, 59), DateTime(2024, 5, 1, 18, 30, 0), DateTime(2024, 5, 4, 9, 0, 0)},
      {DateTime(2024, 5, 1, 9, 40, 0), DateTime(2024, 5, 1, 18, 30, 0), DateTime(2024, 5, 3, 9, 0, 0)},
      {DateTime(2024, 5, 1, 8, 0, 0), DateTime(2024, 5, 1, 18, 30, 0), DateTime(2024, 5, 3, 9, 0, 0)},
      {DateTime(2024, 5, 1, 10, 0, 0), DateTime(2024, 5, 1, 18, 30, 0), DateTime(2024, 5, 4, 9, 0, 0)},
      {DateTime(2024, 12, 31, 23, 0, 0), DateTime(2025, 1, 1, 18, 30, 0), DateTime(2025, 1, 3, 9, 0, 0)},
  };
  RegisterManager();
  PelluxNotifications* scheduler = AddScheduler();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pausedAt.ToString());
    engine::Clock::SetNow(c.pausedAt);
    // Registering an id again leaves its earlier notification posted, so each case starts by
    // cancelling those of the case before.
    manager->UnregisterAllNotifications();
    // Called directly instead of through a pause, so the cases need no resume between them.
    scheduler->RegisterNotifications();
    ASSERT_NE(Pending("daily_1"), nullptr);
    EXPECT_EQ(Pending("daily_1")->notification.fireTime, c.firstDaily);
    // Evening 30 is 29 days after the first, which also checks the step across month ends.
    EXPECT_EQ(Pending("daily_30")->notification.fireTime, c.firstDaily.AddDays(29));
    ASSERT_NE(Pending("away"), nullptr);
    EXPECT_EQ(Pending("away")->notification.fireTime, c.away);
  }
}

TEST_F(NotificationsTest, NothingIsPendingWhileTheAppIsActive) {
  engine::Clock::SetNow(DateTime(2024, 5, 1, 12, 0, 0));
  RegisterManager();
  // Gives the scheduler something to cancel when it wakes; otherwise the empty check below would
  // prove nothing.
  manager->RegisterNotification("away", "t", "x", DateTime(2024, 5, 3, 9, 0, 0), false);
  AddScheduler();  // cancels everything when it wakes
  EXPECT_TRUE(LocalNotifications::Pending().empty());

  engine::Application::SetPaused(true);
  EXPECT_EQ(LocalNotifications::Pending().size(), 31u);
  engine::Application::SetPaused(false);
  EXPECT_TRUE(LocalNotifications::Pending().empty());
  // Cancelling everything leaves an empty map in storage, not a missing entry.
  ASSERT_NE(StoredIds(), nullptr);
  EXPECT_EQ(StoredIds()->value.size(), 0u);
  EXPECT_TRUE(log.Contains("All notifications was unregistered"));
  engine::Application::SetPaused(true);
  EXPECT_EQ(LocalNotifications::Pending().size(), 31u);

  // Away for two days: the evenings that passed were shown.
  engine::Clock::Advance(engine::TimeSpan(2, 0, 0, 0));
  // From May 1 12:00 to May 3 12:00 the 18:30 slots of May 1 and 2 pass. The come-back is due on
  // May 4 at 9:00, so it is not among them.
  EXPECT_EQ(LocalNotifications::Shown().size(), 2u);
  // Resuming also clears notifications already shown, not just the pending ones.
  engine::Application::SetPaused(false);
  EXPECT_TRUE(LocalNotifications::Shown().empty());
}

TEST_F(NotificationsTest, OneNotificationIsCancelledByItsId) {
  engine::Clock::SetNow(DateTime(2024, 5, 1, 12, 0, 0));
  RegisterManager();
  manager->RegisterNotification("away", "t", "x", DateTime(2024, 5, 3, 9, 0, 0), true);
  manager->RegisterNotification("daily_1", "t", "y", DateTime(2024, 5, 1, 18, 30, 0), false);
  EXPECT_TRUE(log.Contains("Notification was registered: id=away title=t text=x fireDate=2024-05-03 09:00:00 everyday=True"));

  manager->UnregisterNotification("away");
  EXPECT_TRUE(log.Contains("Notification with id away was unregistered"));
  ASSERT_EQ(LocalNotifications::Pending().size(), 1u);
  EXPECT_EQ(LocalNotifications::Pending()[0].notification.text, "y");
  EXPECT_FALSE(StoredIds()->value.ContainsKey("away"));

  // An id that was never registered is ignored and leaves the other notification alone.
  manager->UnregisterNotification("unknown");
  EXPECT_EQ(LocalNotifications::Pending().size(), 1u);

  // Registering an id again keeps the earlier notification posted.
  manager->RegisterNotification("daily_1", "t", "z", DateTime(2024, 5, 2, 18, 30, 0), false);
  EXPECT_EQ(LocalNotifications::Pending().size(), 2u);
  // The map has one entry per game id, so two posted notifications share a single stored id here.
  EXPECT_EQ(StoredIds()->value.size(), 1u);
}

TEST_F(NotificationsTest, TheStoredIdsSurviveARestart) {
  engine::Clock::SetNow(DateTime(2024, 5, 1, 12, 0, 0));
  RegisterManager();
  manager->RegisterNotification("away", "t", "x", DateTime(2024, 5, 3, 9, 0, 0), false);
  RegisterManager();  // a new run over the same store
  // This manager never registered the id itself, so it can find the platform id only through the
  // storage left by the first one.
  manager->UnregisterNotification("away");
  EXPECT_TRUE(LocalNotifications::Pending().empty());
}

TEST_F(NotificationsTest, WithoutDataStorageNotificationsArePostedButTheIdsAreNotStored) {
  // Has to come before the manager is built, so that it starts without storage. The fixture still
  // holds the object, which lets the test look inside it below.
  GameCore::ManagersHolder::RemoveManager(storage.get());
  engine::Clock::SetNow(DateTime(2024, 5, 1, 12, 0, 0));
  RegisterManager();
  manager->RegisterNotification("away", "t", "x", DateTime(2024, 5, 3, 9, 0, 0), false);
  EXPECT_EQ(LocalNotifications::Pending().size(), 1u);
  EXPECT_FALSE(storage->ContainsKey(AndroidNotificationSystem::DataIdsKey));
  // Cancelling still works within the same run, although the storage holds no id map.
  manager->UnregisterNotification("away");
  EXPECT_TRUE(LocalNotifications::Pending().empty());
}

TEST_F(NotificationsTest, WithoutAManagerNothingIsScheduled) {
  AddScheduler();
  engine::Application::SetPaused(true);
  // Looks at the raw list, cancelled records included, so nothing may have been posted even
  // briefly.
  EXPECT_TRUE(LocalNotifications::posted().empty());
}

}  // namespace
