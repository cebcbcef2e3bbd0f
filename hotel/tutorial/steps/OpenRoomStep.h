/*
 * Describes a step that waits for one room id to be opened, pairing the subscription made in
 * Initialize with its removal in CompleteStep.
 */
#pragma once
// Completes when the room `_roomId` is opened.
#include "hotel/tutorial/steps/TutorialStep.h"

namespace Signals {
struct RoomOpenedSignal;
}

namespace Tutorial {

class OpenRoomStep : public TutorialStep {
 public:
  static constexpr std::string_view NetClassName = "Tutorial.OpenRoomStep";

  OpenRoomStep() = default;
  OpenRoomStep(std::string name, std::optional<std::string> localizationKey, int roomId);

  void Initialize() override;
  void CompleteStep() override;
  void OnRoomOpened(const Signals::RoomOpenedSignal& signal);

  int RoomId() const { return _roomId; }

  template <class V>
  void Fields(V& v) {
    v("_roomId", _roomId, serial::NonPublic);
    TutorialStep::Fields(v);
  }

 private:
  // A default-built step holds id 0 until Fields loads another one.
  int _roomId = 0;
};

}  // namespace Tutorial
