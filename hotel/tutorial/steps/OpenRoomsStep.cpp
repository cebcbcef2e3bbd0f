/*
 * Asks the rooms holder for the total rather than keeping a tally, so rooms opened before the step
 * began count too. Initialize either completes the step straight away or starts listening.
 */
#include "hotel/tutorial/steps/OpenRoomsStep.h"

#include "economy/rooms/RoomsHolder.h"
#include "framework/signals/catalogue/Signals.h"

namespace Tutorial {

OpenRoomsStep::OpenRoomsStep(std::string name, std::optional<std::string> localizationKey, int roomsCount)
    : TutorialStep(std::move(name), std::move(localizationKey)), _roomsCount(roomsCount) {}

int OpenRoomsStep::OpenedRooms() const {
  const Gameplay::Locations::Rooms::RoomsHolder* holder = _roomsHolder.Value();
  return holder ? holder->GetTotalRoomsOpened() : 0;
}

void OpenRoomsStep::Initialize() {
  if (OpenedRooms() >= _roomsCount) {
    CompleteStep();
    // Leaves before Listen, so a step that is already complete does not subscribe.
    return;
  }
  Listen<Signals::RoomOpenedSignal, &OpenRoomsStep::OnRoomOpened>(this);
}

void OpenRoomsStep::CompleteStep() {
  StopListening<Signals::RoomOpenedSignal, &OpenRoomsStep::OnRoomOpened>(this);
  TutorialStep::CompleteStep();
}

void OpenRoomsStep::OnRoomOpened(const Signals::RoomOpenedSignal&) {
  // With _roomsCount 3 and 2 rooms counted, 2 + 1 >= 3 completes the step.
  if (OpenedRooms() + 1 >= _roomsCount) CompleteStep();
}

}  // namespace Tutorial
