#pragma once
// Shows the notice a SlotCreateNotificationSignal asks for with the first
// view of its type, and fires SlotNotificationCompletedSignal when the view
// ends; a type no view has (Nope above all) is answered at once.
#include <vector>

#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "platform/engine/objects/Behaviour.h"
#include "slots/model/SlotSignals.h"
#include "slots/presentation/notifications/SlotBaseNotification.h"

namespace Tavrin::MiniGames::Slots {

class SlotNotificationManager : public engine::Behaviour {
 public:
  std::vector<engine::Ref<Notifications::SlotBaseNotification>> m_notification;

  void Initialize();
  void Dispose();
  void OnCreateNotification(const SlotCreateNotificationSignal& signal);
  Notifications::SlotBaseNotification* FindNotificationByType(Data::SlotNotificationType type) const;
  void OnNotificationCompleted();
  Notifications::SlotBaseNotification* Current() const { return m_currentNotification.get(); }

  // A manager under `parent` with one view of each type, laid out in code.
  static SlotNotificationManager* Create(engine::Transform* parent);

 protected:
  void Awake() override { Initialize(); }
  void OnDestroy() override { Dispose(); }

 private:
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  engine::Ref<Notifications::SlotBaseNotification> m_currentNotification;
  bool _subscribed = false;
};

}  // namespace Tavrin::MiniGames::Slots
