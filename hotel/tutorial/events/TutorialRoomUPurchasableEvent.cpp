/*
 * Watches the wallet and one room together. Each wallet update ends in either OnFired or the hint
 * callback, depending on whether the room can be upgraded, and the opening of the room raises
 * completion.
 */
#include "hotel/tutorial/events/TutorialRoomUPurchasableEvent.h"

#include "economy/rooms/RoomsHolder.h"
#include "framework/signals/catalogue/Signals.h"

namespace Tutorial {

TutorialRoomUPurchasableEvent::TutorialRoomUPurchasableEvent(std::string name, int roomId)
    : TutorialEvent(std::move(name)), _roomID(roomId) {
  // Each subscription has its own flag because they end at different times.
  Listen<Signals::WalletUpdatedSignal, &TutorialRoomUPurchasableEvent::OnWalletUpdated>(this, _walletSubscribed);
  Listen<Signals::RoomOpenedSignal, &TutorialRoomUPurchasableEvent::OnRoomOpened>(this, _roomSubscribed);
}

TutorialRoomUPurchasableEvent::~TutorialRoomUPurchasableEvent() {
  StopListening<Signals::WalletUpdatedSignal, &TutorialRoomUPurchasableEvent::OnWalletUpdated>(this, _walletSubscribed);
  StopListening<Signals::RoomOpenedSignal, &TutorialRoomUPurchasableEvent::OnRoomOpened>(this, _roomSubscribed);
}

void TutorialRoomUPurchasableEvent::OnWalletUpdated(const Signals::WalletUpdatedSignal&) {
  const Gameplay::Locations::Rooms::RoomsHolder* holder = _roomsHolder.Value();
  // The room is looked up on each update, and a missing holder or room takes the hint branch.
  auto room = holder ? holder->GetRoom(_roomID) : nullptr;
  if (room && room->IsUpgradeable()) {
    if (OnFired) OnFired(this);
  } else {
    RaiseHintTriggered();
  }
}

void TutorialRoomUPurchasableEvent::OnRoomOpened(const Signals::RoomOpenedSignal& signal) {
  if (signal.RoomId != _roomID) return;
  RaiseCompleted();
  // Ends the room subscription alone; the wallet one lasts until the destructor.
  StopListening<Signals::RoomOpenedSignal, &TutorialRoomUPurchasableEvent::OnRoomOpened>(this, _roomSubscribed);
}

}  // namespace Tutorial
