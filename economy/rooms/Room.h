#pragma once
// The idle income of one hotel room. A room is closed at level 0 and opened
// by its first purchase; each further purchase raises its level by one. An
// open room fills its cycle over its tick delay and then adds its income to
// what waits uncollected: an automatic room keeps cycling, a manual room
// waits after one cycle until it is collected. Income and speed grow with the
// level, in steps at the key levels 25, 50, 100, 200 and every further
// hundred, and are multiplied by the hearts, the shop upgrades, the timed
// boosts and the girl's puzzle progress. Time away pays automatic rooms up to
// twelve hours.
//
// Saved inside the rooms holder's container with the fields below; the rooms
// holder gives it its id and its current configuration after loading.
#include <memory>
#include <string_view>

#include "framework/configs/RoomsConfig.h"
#include "framework/registry/GameManagerReference.h"
#include "platform/bignum/BigInteger.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/time/TimeSpan.h"
#include "platform/serial/core/Describe.h"

namespace Currency {
class Wallet;
}
namespace Puzzle {
class PuzzleCollection;
}
namespace Managers {
class DataStorage;
}
namespace Managers::Upgrades {
class TempUpgradesManager;
}

namespace Gameplay::Locations::Rooms {

class Room {
 public:
  static constexpr std::string_view NetClassName = "Gameplay.Locations.Rooms.Room";
  // The longest time away that is paid.
  static constexpr engine::TimeSpan MaxStorageTime = engine::TimeSpan::FromTicks(12 * engine::TimeSpan::TicksPerHour);
  static constexpr int MaxSpeedKeyLevel = 4;
  // The highest level a room can have: levels read from a save or added by
  // upgrades are clamped to 0..MaxLevel, so level arithmetic never overflows.
  static constexpr int MaxLevel = 1000000;

  // A new room with that id and configuration, initialised without restore.
  Room(std::shared_ptr<Managers::Configs::RoomConfig> config, int roomId);
  explicit Room(serial::ForReading);
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;

  // Takes the configuration and id (the current ones replace the saved ones) and recomputes.
  void SetConfig(std::shared_ptr<Managers::Configs::RoomConfig> config, int roomId);
  // Recomputes after a modifier changed.
  void UpdateConfig();
  // Recomputes income, tick delay and price from the level and every modifier.
  void ApplyConfig();
  // Finds the signal bus; pays the time away when `restore` is set: the
  // given span when `manualRestore`, else the time since the loaded save.
  void Initialize(bool restore, bool manualRestore, engine::TimeSpan restoreTime = engine::TimeSpan::Zero());

  // One frame of the cycle.
  void Tick();
  void DoIncome(int times);
  // Moves what waits into currency A.
  void Collect();
  // Finishes a manual room's cycle at once.
  void CompleteProgress();
  // Buys `levels` levels (paid: for the price of one); false when the
  // room's girl is locked or, paid, when currency A does not cover it.
  bool Upgrade(bool free, int levels);
  void UpgradeRoom(int levels);

  // The income of a span: each timed boost pays its multiplier for the part
  // it covers, the rest pays the plain soft income; whole cycles only.
  bignum::BigInteger GetIncomeForSeconds(double seconds) const;
  void DoIncomeForSeconds(int seconds);
  // The time away, capped at MaxStorageTime; a negative span counts as zero.
  void DoRestore(bool manualRestore, engine::TimeSpan restoreTime);
  void DoRestore(engine::TimeSpan restoreTime);
  // The room's part of the prestige reset: closed again, keeping its icon and WasEverOpened.
  void Reset();
  void SetIcon(int iconId);
  // The income factor of the room's girl; 1 without one.
  int GetRoomPuzzleLevel() const;

  // Key level of a room level: 0 below 25, 1 from 25, 2 from 50, then floor(L / 100) + 2.
  static int GetKeyLevels(int level);
  // The level bounds shown to the player around a level.
  static int GetCurrentKeyLevel(int level);
  static int GetNextKeyLevel(int level);

  int RoomId() const { return _roomId; }
  int RoomLevel() const { return _roomLevel; }
  const bignum::BigInteger& CurrentValue() const { return _currentValue; }
  bool WasEverOpened() const { return _wasEverOpened; }
  const bignum::BigInteger& SoftIncome() const { return _softIncome; }
  const bignum::BigInteger& Income() const { return _income; }
  const bignum::BigInteger& UpgradeCost() const { return _upgradeCost; }
  float TickDelay() const { return _tickDelay; }
  bool alreadyCollect() const { return _alreadyCollect; }
  int Offset() const { return _offset; }
  int IconId() const { return _iconId; }
  const std::shared_ptr<Managers::Configs::RoomConfig>& Config() const { return _config; }

  bool IsClosed() const { return _roomLevel == 0; }
  bool IsAuto() const { return _isAuto; }
  bool IsUpgradeable() const;
  float Progress() const { return FastProgress() ? 1.0f : deltaTime / _tickDelay; }
  bool FastProgress() const { return _tickDelay < 0.5f; }
  int CurrentKeyLevel() const { return GetCurrentKeyLevel(_roomLevel); }
  int NextKeyLevel() const { return GetNextKeyLevel(_roomLevel); }
  float DeltaTime() const { return deltaTime; }
  void SetDeltaTime(float value);

  float deltaTime = 0;  // seconds of the current cycle, 0 to TickDelay

  engine::Event<> OnInfoChanged;
  engine::Event<> OnCollected;
  engine::Event<int> OnIconChanged;

  template <class V>
  void Fields(V& v) {
    v("<RoomId>k__BackingField", _roomId, serial::NonPublic);
    v("<RoomLevel>k__BackingField", _roomLevel, serial::NonPublic);
    v("<CurrentValue>k__BackingField", _currentValue, serial::NonPublic);
    v("<WasEverOpened>k__BackingField", _wasEverOpened, serial::NonPublic);
    v("<SoftIncome>k__BackingField", _softIncome, serial::NonPublic);
    v("<Income>k__BackingField", _income, serial::NonPublic);
    v("<UpgradeCost>k__BackingField", _upgradeCost, serial::NonPublic);
    v("<TickDelay>k__BackingField", _tickDelay, serial::NonPublic);
    v("<alreadyCollect>k__BackingField", _alreadyCollect, serial::NonPublic);
    v("<Offset>k__BackingField", _offset, serial::NonPublic);
    v("<IconId>k__BackingField", _iconId, serial::NonPublic);
    v("deltaTime", deltaTime);
    v("_config", _config, serial::NonPublic);
    v("_isAuto", _isAuto, serial::NonPublic);
    v("_globalIncomeMultiplier", _globalIncomeMultiplier, serial::NonPublic);
    v("_globalTickDivider", _globalTickDivider, serial::NonPublic);
    v("_previousKeyLevel", _previousKeyLevel, serial::NonPublic);
    v("_isClosed", _isClosed, serial::NonPublic);
  }

 private:
  template <class S>
  void Fire(const S& signal) const;
  const Managers::Configs::RoomConfig& ConfigOrEmpty() const;

  int _roomId = 0;
  int _roomLevel = 0;
  bignum::BigInteger _currentValue;
  bool _wasEverOpened = false;
  bignum::BigInteger _softIncome;
  bignum::BigInteger _income;
  bignum::BigInteger _upgradeCost;
  float _tickDelay = 0;
  bool _alreadyCollect = false;
  int _offset = 0;
  int _iconId = -1;
  std::shared_ptr<Managers::Configs::RoomConfig> _config;
  bool _isAuto = false;
  double _globalIncomeMultiplier = 1;
  float _globalTickDivider = 1;
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<Puzzle::PuzzleCollection> _puzzles;
  int _previousKeyLevel = 0;
  bool _isClosed = false;  // never written

  // The signal bus was found at Initialize; it is looked up again for each signal.
  bool _hasSignalSystem = false;
  GameCore::GameManagerReference<Managers::Upgrades::TempUpgradesManager> _tempUpgradesManager;
  GameCore::GameManagerReference<Managers::DataStorage> _dataStorage;
};

}  // namespace Gameplay::Locations::Rooms
