#pragma once
// The machine's win presentation: all won lines at once, the cycling lines,
// the animated icons of a bonus start and the free-spin start, as the
// presentation tasks show them on the machine's reels and skeletal icons.
#include "slots/controller/ISlotWinPresentation.h"

namespace Tavrin::MiniGames::Slots {

class SlotWinPresentation : public ISlotWinPresentation {
 public:
  std::shared_ptr<ATask> ShowAllWinLines(Slot5x3Controller& slot) override;
  std::shared_ptr<ATask> ShowWinLines(Slot5x3Controller& slot) override;
  std::shared_ptr<ATask> ShowAnimIcon(Slot5x3Controller& slot, int iconId, std::function<bool()> predicate) override;
  std::shared_ptr<ATask> ShowFreeSpin(Slot5x3Controller& slot) override;
};

}  // namespace Tavrin::MiniGames::Slots
