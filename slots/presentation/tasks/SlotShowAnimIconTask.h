#pragma once
// Animates every cell of the stopped field that shows one icon id, when its
// start condition (asked once, at the start) holds: special icons with the
// machine's skeletal animations, others with the win tween. It completes when
// the first cell tween ends (1.95 s), else one second after the skeletal
// animations started, else at once; completing or being interrupted ends
// every animation it started.
#include <functional>
#include <memory>

#include "platform/engine/objects/Object.h"
#include "slots/presentation/anims/CellAnimations.h"
#include "slots/tasks/ATask.h"

namespace Tavrin::MiniGames::Slots {
class Slot5x3Controller;
}

namespace Tavrin::MiniGames::Slots::Tasks {

class SlotShowAnimIconTask : public Common::Controllers::Data::ATask {
 public:
  SlotShowAnimIconTask(Slot5x3Controller& slotCtrl, int iconId, std::function<bool()> predicat);

  void Activate() override;
  void Interrupt() override;

 protected:
  void Completed() override;
  void KillAll();

  engine::Ref<Slot5x3Controller> m_slotCtrl;
  int m_tagetIcon;
  std::function<bool()> m_predicat;
  Anims::CellAnimations m_cells;
  engine::Tween m_watch;  // the first cell tween, taken over to time the task
  bool m_isCompleted = false;
};

}  // namespace Tavrin::MiniGames::Slots::Tasks
