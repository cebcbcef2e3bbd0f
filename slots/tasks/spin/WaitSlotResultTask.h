#pragma once
// The second task of a spin: every 2.5 s of game time it looks whether the
// server's answer has arrived, and completes at the first mark that finds
// it. Without an answer it waits on (the bet time-out reports the error).
#include <memory>

#include "platform/engine/async/Routine.h"
#include "platform/engine/objects/Object.h"
#include "slots/tasks/ATask.h"

namespace Tavrin::MiniGames::Slots {
class Slot5x3Controller;
}

namespace Tavrin::MiniGames::Slots::Tasks {

class WaitSlotResultTask : public Common::Controllers::Data::ATask {
 public:
  static constexpr float DELAY = 2.5f;

  explicit WaitSlotResultTask(Slot5x3Controller& slotCtrl);

  void Activate() override;
  void Interrupt() override;

 private:
  static engine::Routine Process(std::shared_ptr<WaitSlotResultTask> self);

  engine::Ref<Slot5x3Controller> m_slotCtrl;
  engine::Coroutine m_process;
};

}  // namespace Tavrin::MiniGames::Slots::Tasks
