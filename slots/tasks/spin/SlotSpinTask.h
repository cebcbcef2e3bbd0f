#pragma once
// The first task of every spin: the machine becomes Starting, reel i starts
// after i x 0.15 s, and the task completes (the machine Spinning) one frame
// after every reel was first seen accelerating or moving.
#include "platform/engine/async/Routine.h"
#include "platform/engine/objects/Object.h"
#include "slots/tasks/ATask.h"

namespace Tavrin::MiniGames::Slots {
class Slot5x3Controller;
}

namespace Tavrin::MiniGames::Slots::Tasks {

class SlotSpinTask : public Common::Controllers::Data::ATask {
 public:
  static constexpr float DELAY_BETWEEN_REEL = 0.15f;

  explicit SlotSpinTask(Slot5x3Controller& slotCtrl);

  void Activate() override;
  void Interrupt() override;

 protected:
  void Completed() override;

 private:
  engine::Ref<Slot5x3Controller> m_slotCtrl;
  engine::Coroutine m_observer;
};

}  // namespace Tavrin::MiniGames::Slots::Tasks
