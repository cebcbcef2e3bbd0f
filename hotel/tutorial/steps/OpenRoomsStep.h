#pragma once
// Completes once `_roomsCount` rooms are open: at once when they already are
// as the step becomes current, else at the opening that reaches the count
// (the opened room is not yet counted open when its signal arrives).
#include "hotel/tutorial/steps/TutorialStep.h"

namespace Gameplay::Locations::Rooms {
class RoomsHolder;
}
namespace Signals {
struct RoomOpenedSignal;
}

namespace Tutorial {

class OpenRoomsStep : public TutorialStep {
 public:
  static constexpr std::string_view NetClassName = "Tutorial.OpenRoomsStep";

  OpenRoomsStep() = default;
  OpenRoomsStep(std::string name, std::optional<std::string> localizationKey, int roomsCount);

  void Initialize() override;
  void CompleteStep() override;
  void OnRoomOpened(const Signals::RoomOpenedSignal& signal);

  int RoomsCount() const { return _roomsCount; }

  template <class V>
  void Fields(V& v) {
    v("_roomsCount", _roomsCount, serial::NonPublic);
    TutorialStep::Fields(v);
  }

 private:
  // No rooms holder: no room is open.
  int OpenedRooms() const;

  int _roomsCount = 0;
  GameCore::GameManagerReference<Gameplay::Locations::Rooms::RoomsHolder> _roomsHolder;
};

}  // namespace Tutorial
