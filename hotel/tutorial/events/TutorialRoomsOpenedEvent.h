#pragma once
// Fires once `_roomsCount` rooms are open: at Initialize when they already
// are, else at the opening that reaches the count (the room being opened is
// not counted yet when its signal arrives).
#include "framework/registry/GameManagerReference.h"
#include "hotel/tutorial/events/TutorialEvent.h"

namespace Gameplay::Locations::Rooms {
class RoomsHolder;
}
namespace Signals {
struct RoomOpenedSignal;
}

namespace Tutorial {

class TutorialRoomsOpenedEvent : public TutorialEvent {
 public:
  TutorialRoomsOpenedEvent(std::string name, int roomsCount);
  ~TutorialRoomsOpenedEvent() override;
  void Initialize() override;
  void OnRoomOpened(const Signals::RoomOpenedSignal& signal);

 private:
  int OpenedRooms() const;
  int _roomsCount;
  bool _subscribed = false;
  GameCore::GameManagerReference<Gameplay::Locations::Rooms::RoomsHolder> _roomsHolder;
};

}  // namespace Tutorial
