/*
 * Ties a tutorial step to one room id: Initialize and CompleteStep are overridden around a handler
 * for RoomClickedSignal, and the id is visited together with the base step's fields.
 */
#pragma once
// Completes when the room `_roomId` is tapped or swiped over.
#include "hotel/tutorial/steps/TutorialStep.h"

namespace Signals {
// A forward declaration is enough, since the handler takes the signal by reference.
struct RoomClickedSignal;
}

namespace Tutorial {

class CollectRoomStep : public TutorialStep {
 public:
  static constexpr std::string_view NetClassName = "Tutorial.CollectRoomStep";

  CollectRoomStep() = default;
  CollectRoomStep(std::string name, std::optional<std::string> localizationKey, int roomId);

  void Initialize() override;
  void CompleteStep() override;
  void OnRoomClicked(const Signals::RoomClickedSignal& signal);

  int RoomId() const { return _roomId; }

  template <class V>
  void Fields(V& v) {
    v("_roomId", _roomId, serial::NonPublic);
    TutorialStep::Fields(v);
  }

 private:
  int _roomId = 0;
};

}  // namespace Tutorial
