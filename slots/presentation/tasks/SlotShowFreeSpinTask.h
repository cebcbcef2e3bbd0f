#pragma once
// The free-spin start: when a run has just been granted it announces it to
// the machine's listeners (FreeSpinStateEvent(true), then the count), then
// animates every free-spin icon (11) while a run is on.
#include "slots/presentation/tasks/SlotShowAnimIconTask.h"

namespace Tavrin::MiniGames::Slots::Tasks {

class SlotShowFreeSpinTask : public SlotShowAnimIconTask {
 public:
  explicit SlotShowFreeSpinTask(Slot5x3Controller& slotCtrl);
  void Activate() override;
};

}  // namespace Tavrin::MiniGames::Slots::Tasks
