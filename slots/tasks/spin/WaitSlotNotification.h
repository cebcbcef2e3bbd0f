#pragma once
// Shows a notice and waits for its end: subscribes to
// SlotNotificationCompletedSignal, then fires the notice. Any completed
// notice ends it (the signal does not say which). An interruption ends the
// subscription, so no signal reaches a task that is gone.
// The notice may still be changed until the task starts.
#include <memory>

#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "slots/model/SlotSignals.h"
#include "slots/tasks/ATask.h"

namespace Tavrin::MiniGames::Slots::Tasks {

class WaitSlotNotification : public Common::Controllers::Data::ATask {
 public:
  explicit WaitSlotNotification(std::shared_ptr<SlotCreateNotificationSignal> signal);
  explicit WaitSlotNotification(SlotCreateNotificationSignal signal);

  void Activate() override;
  void Interrupt() override;

  const SlotCreateNotificationSignal& Notice() const { return *m_slotSignal; }

 protected:
  void Completed() override;

 private:
  std::shared_ptr<SlotCreateNotificationSignal> m_slotSignal;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
};

}  // namespace Tavrin::MiniGames::Slots::Tasks
