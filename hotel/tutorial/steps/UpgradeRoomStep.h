/*
 * Pairs a room id with a target level for a step driven by RoomUpgradeSignal, and visits both
 * before the base step's fields.
 */
#pragma once
// Completes when the room `_roomId` reaches exactly the level `_level`.
#include "hotel/tutorial/steps/TutorialStep.h"

namespace Signals {
struct RoomUpgradeSignal;
}

namespace Tutorial {

class UpgradeRoomStep : public TutorialStep {
 public:
  static constexpr std::string_view NetClassName = "Tutorial.UpgradeRoomStep";

  UpgradeRoomStep() = default;
  UpgradeRoomStep(std::string name, std::optional<std::string> localizationKey, int roomId, int level);

  void Initialize() override;
  void CompleteStep() override;
  void OnRoomUpgraded(const Signals::RoomUpgradeSignal& signal);

  int RoomId() const { return _roomId; }
  int Level() const { return _level; }

  template <class V>
  void Fields(V& v) {
    v("_roomId", _roomId, serial::NonPublic);
    v("_level", _level, serial::NonPublic);
    TutorialStep::Fields(v);
  }

 private:
  // Both values start at 0, so a default-built step waits for room 0 at level 0 until Fields loads
  // others.
  int _roomId = 0;
  int _level = 0;
};

}  // namespace Tutorial
