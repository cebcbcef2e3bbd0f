#pragma once
// The player's stop: the machine becomes Stopping, every reel is asked to
// stop at once, and the task completes (the machine Winning) one frame after
// all reels were first seen at rest.
#include "platform/engine/async/Routine.h"
#include "platform/engine/objects/Object.h"
#include "slots/tasks/ATask.h"

namespace Tavrin::MiniGames::Slots {
class Slot5x3Controller;
}

namespace Tavrin::MiniGames::Slots::Tasks {

class SlotStopTask : public Common::Controllers::Data::ATask {
 public:
  explicit SlotStopTask(Slot5x3Controller& slotCtrl);

  void Activate() override;
  void Interrupt() override;

 protected:
  void Completed() override;

 private:
  engine::Ref<Slot5x3Controller> m_slotCtrl;
  engine::Coroutine m_observer;
};

}  // namespace Tavrin::MiniGames::Slots::Tasks
