/*
 * Compares the number of opened rooms with a target, once in Initialize and then at each opening
 * until the target is met.
 */
#include "hotel/tutorial/events/TutorialRoomsOpenedEvent.h"

#include "economy/rooms/RoomsHolder.h"
#include "framework/signals/catalogue/Signals.h"

namespace Tutorial {

TutorialRoomsOpenedEvent::TutorialRoomsOpenedEvent(std::string name, int roomsCount)
    : TutorialEvent(std::move(name)), _roomsCount(roomsCount) {}

TutorialRoomsOpenedEvent::~TutorialRoomsOpenedEvent() {
  StopListening<Signals::RoomOpenedSignal, &TutorialRoomsOpenedEvent::OnRoomOpened>(this, _subscribed);
}

int TutorialRoomsOpenedEvent::OpenedRooms() const {
  const Gameplay::Locations::Rooms::RoomsHolder* holder = _roomsHolder.Value();
  // Without a holder the count is 0, so only a target of 0 or less is met at Initialize.
  return holder ? holder->GetTotalRoomsOpened() : 0;
}

void TutorialRoomsOpenedEvent::Initialize() {
  if (OpenedRooms() >= _roomsCount) {
    if (OnFired) OnFired(this);
    return;
  }
  Listen<Signals::RoomOpenedSignal, &TutorialRoomsOpenedEvent::OnRoomOpened>(this, _subscribed);
}

void TutorialRoomsOpenedEvent::OnRoomOpened(const Signals::RoomOpenedSignal&) {
  // Adds the room now opening: with a target of 3 and 2 counted, 2 + 1 is not below 3, so it
  // fires.
  if (OpenedRooms() + 1 < _roomsCount) return;
  StopListening<Signals::RoomOpenedSignal, &TutorialRoomsOpenedEvent::OnRoomOpened>(this, _subscribed);
  if (OnFired) OnFired(this);
}

}  // namespace Tutorial
