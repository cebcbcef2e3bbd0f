/*
 * Declares an event that listens from construction to destruction or its first match, so it needs
 * no Initialize override.
 */
#pragma once
// Fires when the room opens, once.
#include "hotel/tutorial/events/TutorialEvent.h"

namespace Signals {
struct RoomOpenedSignal;
}

namespace Tutorial {

class TutorialRoomOpenedEvent : public TutorialEvent {
 public:
  TutorialRoomOpenedEvent(std::string name, int roomId);
  ~TutorialRoomOpenedEvent() override;
  void OnRoomOpened(const Signals::RoomOpenedSignal& signal);

 private:
  int _roomID;
  bool _subscribed = false;
};

}  // namespace Tutorial
