/*
 * Compares each RoomUpgradeSignal received between Initialize and CompleteStep with a room id and
 * a level, and completes when both match.
 */
#include "hotel/tutorial/steps/UpgradeRoomStep.h"

#include "framework/signals/catalogue/Signals.h"

namespace Tutorial {

UpgradeRoomStep::UpgradeRoomStep(std::string name, std::optional<std::string> localizationKey, int roomId, int level)
    : TutorialStep(std::move(name), std::move(localizationKey)), _roomId(roomId), _level(level) {}

void UpgradeRoomStep::Initialize() { Listen<Signals::RoomUpgradeSignal, &UpgradeRoomStep::OnRoomUpgraded>(this); }

void UpgradeRoomStep::CompleteStep() {
  StopListening<Signals::RoomUpgradeSignal, &UpgradeRoomStep::OnRoomUpgraded>(this);
  TutorialStep::CompleteStep();
}

void UpgradeRoomStep::OnRoomUpgraded(const Signals::RoomUpgradeSignal& signal) {
  // Equality, not a minimum: with _level 3, a signal for the same room carrying level 4 does not
  // complete the step.
  if (signal.RoomId == _roomId && signal.CurrentLevel == _level) CompleteStep();
}

}  // namespace Tutorial
