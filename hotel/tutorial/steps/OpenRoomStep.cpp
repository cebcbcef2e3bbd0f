/*
 * Listens for RoomOpenedSignal from Initialize until CompleteStep, and completes itself when the
 * signal's RoomId equals its own.
 */
#include "hotel/tutorial/steps/OpenRoomStep.h"

#include "framework/signals/catalogue/Signals.h"

namespace Tutorial {

OpenRoomStep::OpenRoomStep(std::string name, std::optional<std::string> localizationKey, int roomId)
    : TutorialStep(std::move(name), std::move(localizationKey)), _roomId(roomId) {}

void OpenRoomStep::Initialize() { Listen<Signals::RoomOpenedSignal, &OpenRoomStep::OnRoomOpened>(this); }

void OpenRoomStep::CompleteStep() {
  // Unsubscribes before the base reports completion, so code run by OnStepCompleted finds this
  // step no longer listening.
  StopListening<Signals::RoomOpenedSignal, &OpenRoomStep::OnRoomOpened>(this);
  TutorialStep::CompleteStep();
}

void OpenRoomStep::OnRoomOpened(const Signals::RoomOpenedSignal& signal) {
  if (signal.RoomId == _roomId) CompleteStep();
}

}  // namespace Tutorial
