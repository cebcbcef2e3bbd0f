#pragma once
// The hotel's toasts: a short message whenever a room reaches a speed or an
// income level (with the room girl's gift icon), a bonus is received or an
// upgrade is bought. A new toast sends the one shown before into its slide
// out.
#include <string>

#include "framework/registry/GameManagerReference.h"
#include "framework/signals/SignalSubscriptions.h"
#include "framework/signals/SignalSystem.h"
#include "hotel/widgets/NotificationItem.h"
#include "platform/engine/async/Task.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Resources.h"

namespace Signals {
struct RoomSpeedUpdatedSignal;
struct RoomIncomeUpdatedSignal;
}  // namespace Signals

namespace UI::Notification {

class NotificationController : public engine::Behaviour {
 public:
  // The toast templates, with and without an icon.
  engine::Ref<engine::Prefab> speedUpdated;
  engine::Ref<engine::Prefab> itemWithoutImage;
  std::string twoTimesLocalization;
  std::string threeTimesLocalization;
  std::string receivedBonusLocalization;
  std::string improvedLocalization;
  engine::Vector2 offset;

  void ShowSpeedNotification(const Signals::RoomSpeedUpdatedSignal& signal);
  void ShowIncomeNotification(const Signals::RoomIncomeUpdatedSignal& signal);
  void BonusReceived();
  void UpgradeSignal();
  NotificationItem* CreateNotification(const std::string& localization, const engine::Prefab* notificationTemplate);
  engine::Task<> UpdateIcon(engine::Ref<NotificationItem> instance, int iconId);

  NotificationItem* current() const { return _current.get(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<NotificationItem> _current;
  GameCore::GameManagerReference<GameCore::SignalSystem> _signals;
  GameCore::SignalSubscriptions _subscriptions;
};

}  // namespace UI::Notification
