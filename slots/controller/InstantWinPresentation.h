#pragma once
// The win presentation of a machine that shows none: every step completes
// within its activation; the free-spin step still announces a run that has
// just been granted.
#include "slots/controller/ISlotWinPresentation.h"

namespace Tavrin::MiniGames::Slots {

class InstantWinPresentation : public ISlotWinPresentation {
 public:
  std::shared_ptr<ATask> ShowAllWinLines(Slot5x3Controller& slot) override;
  std::shared_ptr<ATask> ShowWinLines(Slot5x3Controller& slot) override;
  std::shared_ptr<ATask> ShowAnimIcon(Slot5x3Controller& slot, int iconId, std::function<bool()> predicate) override;
  std::shared_ptr<ATask> ShowFreeSpin(Slot5x3Controller& slot) override;
};

}  // namespace Tavrin::MiniGames::Slots
