/*
 * Waits for one room id on the room-opened signal and reports the first match.
 */
#include "hotel/tutorial/events/TutorialRoomOpenedEvent.h"

#include "framework/signals/catalogue/Signals.h"

namespace Tutorial {

TutorialRoomOpenedEvent::TutorialRoomOpenedEvent(std::string name, int roomId)
    : TutorialEvent(std::move(name)), _roomID(roomId) {
  // Listening starts at construction, so the signal system must be available by then; nothing here
  // retries.
  Listen<Signals::RoomOpenedSignal, &TutorialRoomOpenedEvent::OnRoomOpened>(this, _subscribed);
}

TutorialRoomOpenedEvent::~TutorialRoomOpenedEvent() {
  StopListening<Signals::RoomOpenedSignal, &TutorialRoomOpenedEvent::OnRoomOpened>(this, _subscribed);
}

void TutorialRoomOpenedEvent::OnRoomOpened(const Signals::RoomOpenedSignal& signal) {
  // Openings of other rooms leave the subscription in place.
  if (signal.RoomId != _roomID) return;
  if (OnFired) OnFired(this);
  StopListening<Signals::RoomOpenedSignal, &TutorialRoomOpenedEvent::OnRoomOpened>(this, _subscribed);
}

}  // namespace Tutorial
