#pragma once
// Fires on every wallet change while the room is affordable, triggers its
// hint while it is not (or missing), and completes when the room opens.
#include "framework/registry/GameManagerReference.h"
#include "hotel/tutorial/events/TutorialEvent.h"

namespace Gameplay::Locations::Rooms {
class RoomsHolder;
}
namespace Signals {
struct WalletUpdatedSignal;
struct RoomOpenedSignal;
}

namespace Tutorial {

class TutorialRoomUPurchasableEvent : public TutorialEvent {
 public:
  TutorialRoomUPurchasableEvent(std::string name, int roomId);
  ~TutorialRoomUPurchasableEvent() override;

  void OnWalletUpdated(const Signals::WalletUpdatedSignal& signal);
  void OnRoomOpened(const Signals::RoomOpenedSignal& signal);

 private:
  int _roomID;
  bool _walletSubscribed = false;
  bool _roomSubscribed = false;
  GameCore::GameManagerReference<Gameplay::Locations::Rooms::RoomsHolder> _roomsHolder;
};

}  // namespace Tutorial
