#pragma once
// The third task of a spin: the reels stop one by one, each once the one
// before it has come to rest. After the third or the fourth stopped reel,
// when two bonus icons or two free-spin icons (each kind counted by itself)
// have landed on the stopped reels, every later reel goes into intrigue, at
// most once per spin; a reel in intrigue is stopped 2 s after its turn. The
// machine is Winning once the last reel rests.
#include <memory>

#include "platform/engine/async/Routine.h"
#include "platform/engine/objects/Object.h"
#include "slots/reels/ReelController.h"
#include "slots/tasks/ATask.h"

namespace Tavrin::MiniGames::Slots {
class Slot5x3Controller;
}

namespace Tavrin::MiniGames::Slots::Tasks {

class SlotStopByStepWithIntrigueTask : public Common::Controllers::Data::ATask {
 public:
  static constexpr int FIRST_THREE_REELS = 3;
  static constexpr int MIN_ICON_FOR_INTRIGUE = 2;
  static constexpr float INTRIGUE_DELAY = 2.0f;

  explicit SlotStopByStepWithIntrigueTask(Slot5x3Controller& slotCtrl);

  void Activate() override;
  void Interrupt() override;

  static bool HasReelState(const ReelController& reel, Data::ReelState state) {
    return reel.GetReelState() == state;
  }

 protected:
  void Completed() override;

 private:
  static engine::Routine StopByStep(std::shared_ptr<SlotStopByStepWithIntrigueTask> self);

  engine::Ref<Slot5x3Controller> m_slotCtrl;
  engine::Coroutine m_observer;
};

}  // namespace Tavrin::MiniGames::Slots::Tasks
