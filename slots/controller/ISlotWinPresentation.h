#pragma once
// Makes the presentation steps of the win chain: the display of all won
// lines, the cycling display of each won line, the animation of every cell
// showing one icon, and the free-spin start with its icons. The machine
// template gives the controller the scene's presentation; without one the
// steps finish at once (InstantWinPresentation).
#include <functional>
#include <memory>

#include "slots/tasks/ATask.h"

namespace Tavrin::MiniGames::Slots {

class Slot5x3Controller;

class ISlotWinPresentation {
 public:
  using ATask = Common::Controllers::Data::ATask;

  virtual ~ISlotWinPresentation() = default;

  // Every winning cell animated and every won line drawn at once.
  virtual std::shared_ptr<ATask> ShowAllWinLines(Slot5x3Controller& slot) = 0;
  // One won line at a time, cycling until its lane is interrupted.
  virtual std::shared_ptr<ATask> ShowWinLines(Slot5x3Controller& slot) = 0;
  // Every cell of the field showing `iconId`, when `predicate` holds at the start.
  virtual std::shared_ptr<ATask> ShowAnimIcon(Slot5x3Controller& slot, int iconId,
                                              std::function<bool()> predicate) = 0;
  // Announces a free-spin run that has just been granted (the controller's
  // SendFreeSpinEvent(true)) and animates the free-spin icons while a run is on.
  virtual std::shared_ptr<ATask> ShowFreeSpin(Slot5x3Controller& slot) = 0;
};

}  // namespace Tavrin::MiniGames::Slots
