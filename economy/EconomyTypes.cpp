/*
 * Enters the economy's saved classes in the serialisation registry, one call per class, so that
 * data naming them can be read back as objects.
 */
#include "economy/EconomyTypes.h"

#include "economy/boosters/records/DailyRewardData.h"
#include "economy/boosters/records/WheelAttemptData.h"
#include "economy/currency/Wallet.h"
#include "economy/puzzle/PuzzleCollection.h"
#include "economy/rooms/Room.h"
#include "economy/rooms/RoomsHolder.h"
#include "economy/upgrades/TempUpgradesManager.h"
#include "economy/upgrades/UpgradesSaveContainer.h"
#include "platform/serial/core/Registry.h"

namespace Economy {

// Containers and the elements they hold are registered separately: RoomsSaveContainer does not
// bring in Room, nor PuzzleCollection its PuzzleHolder and Puzzle. A further class that the save
// may name needs its own line here, and it has to be in place before the save is read.
void RegisterEconomyTypes() {
  serial::Register<Currency::Wallet>();
  serial::Register<Managers::Upgrades::TempUpgradesManager::TempUpgradesSaveContainer>();
  serial::Register<Managers::Upgrades::GlobalTempUpgrade>();
  serial::Register<Managers::Upgrades::TempUpgrade>();
  serial::Register<Puzzle::PuzzleCollection>();
  serial::Register<Puzzle::PuzzleHolder>();
  serial::Register<Puzzle::Puzzle>();
  serial::Register<Managers::Upgrades::UpgradesSaveContainer>();
  serial::Register<Managers::Upgrades::Upgrade>();
  serial::Register<Managers::Upgrades::RoomUpgrade>();
  serial::Register<Gameplay::Locations::Rooms::RoomsHolder::RoomsSaveContainer>();
  serial::Register<Gameplay::Locations::Rooms::Room>();
  serial::Register<UI::Windows::DailyReward::DailyRewardData>();
  serial::Register<UI::Windows::Wheel::WheelAttemptData>();
}

}  // namespace Economy
