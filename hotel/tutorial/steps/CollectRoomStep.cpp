/*
 * Completes a step when the room with its id is clicked, listening from Initialize until
 * completion.
 */
#include "hotel/tutorial/steps/CollectRoomStep.h"

#include "framework/signals/catalogue/Signals.h"

namespace Tutorial {

CollectRoomStep::CollectRoomStep(std::string name, std::optional<std::string> localizationKey, int roomId)
    : TutorialStep(std::move(name), std::move(localizationKey)), _roomId(roomId) {}

void CollectRoomStep::Initialize() { Listen<Signals::RoomClickedSignal, &CollectRoomStep::OnRoomClicked>(this); }

void CollectRoomStep::CompleteStep() {
  // Stops listening before the base completes the step, so further clicks cannot complete it
  // again.
  StopListening<Signals::RoomClickedSignal, &CollectRoomStep::OnRoomClicked>(this);
  TutorialStep::CompleteStep();
}

void CollectRoomStep::OnRoomClicked(const Signals::RoomClickedSignal& signal) {
  if (signal.RoomId == _roomId) CompleteStep();
}

}  // namespace Tutorial
