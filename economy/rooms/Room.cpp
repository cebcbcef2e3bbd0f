/*
 * Works out a room's income, cycle time and upgrade price from its config and level, and gathers
 * the income until it is collected. ApplyConfig derives these values and has to run after a change
 * of level, config or global multiplier. Tick and the restore methods advance deltaTime, the
 * progress within a cycle, and add to _currentValue, which Collect moves to the wallet. In a room
 * without automatic collection, _alreadyCollect marks a finished cycle and stops Tick until
 * Collect clears it.
 */
#include "economy/rooms/Room.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "economy/currency/Wallet.h"
#include "economy/numbers/Extensions.h"
#include "economy/puzzle/PuzzleCollection.h"
#include "economy/upgrades/TempUpgradesManager.h"
#include "economy/upgrades/UpgradesManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/ISaveSystem.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/storage/DataStorage.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/math/Saturate.h"

namespace Gameplay::Locations::Rooms {

using bignum::BigInteger;
using Currency::CurrencyType;
using Managers::Configs::RoomConfig;

namespace {

// A whole number of cycles: the quotient cut toward zero, NaN as 0, the
// int range as its bounds.
int WholeCycles(double quotient) { return engine::Saturate<int>(quotient); }

int AddLevels(int level, int levels) {
  // Added in 64 bits, so a huge `levels` ends at MaxLevel instead of overflowing.
  const int64_t sum = static_cast<int64_t>(level) + levels;
  return static_cast<int>(std::clamp<int64_t>(sum, 0, Room::MaxLevel));
}

}  // namespace

Room::Room(std::shared_ptr<RoomConfig> config, int roomId) {
  SetConfig(std::move(config), roomId);
  Initialize(false, false);
}

// Prepares nothing: SetConfig and then Initialize have to follow, because a restore needs the
// cycle time and income that ApplyConfig computes.
Room::Room(serial::ForReading) {}

void Room::SetConfig(std::shared_ptr<RoomConfig> config, int roomId) {
  _config = std::move(config);
  _roomId = roomId;
  _roomLevel = std::clamp(_roomLevel, 0, MaxLevel);  // a saved level may be anything
  _globalIncomeMultiplier = 1;
  _globalTickDivider = 1;
  _offset = ConfigOrEmpty().offset;
  ApplyConfig();
}

void Room::UpdateConfig() {
  _globalIncomeMultiplier = 1;
  _globalTickDivider = 1;
  ApplyConfig();
}

const RoomConfig& Room::ConfigOrEmpty() const {
  static const RoomConfig empty = [] {
    RoomConfig config;
    config.startUpgradePrice = "0";
    return config;
  }();
  return _config ? *_config : empty;
}

template <class S>
void Room::Fire(const S& signal) const {
  // Initialize sets the flag, and the manager is looked up for each signal, so a signal without a
  // receiver system is dropped.
  if (!_hasSignalSystem) return;
  GameCore::ISignalSystem* signals = nullptr;
  if (GameCore::ManagersHolder::TryGetManager(signals)) signals->Fire(signal);
}

// Starts from the config each time and not from the previous results, so repeated calls do not
// multiply the income again. The one thing carried over is _previousKeyLevel, which decides
// whether a signal is due.
void Room::ApplyConfig() {
  const RoomConfig& config = ConfigOrEmpty();
  const int level = _roomLevel;

  bool autoCollect = false;
  float tickDivider = 1;
  float incomeMultiplier = 1;
  Managers::Upgrades::UpgradesManager* upgrades = nullptr;
  GameCore::ManagersHolder::TryGetManager(upgrades);
  if (upgrades) {
    const auto roomUpgrade = upgrades->GetRoomUpgrade(_roomId);
    autoCollect = roomUpgrade->autoCollect;
    tickDivider = roomUpgrade->tickDivider;
    incomeMultiplier = roomUpgrade->incomeMultiplier;
  }

  const BigInteger base = BigInteger(config.startIncome) * level;
  const Currency::Wallet* wallet = _wallet.Value();
  const BigInteger hearts =
      wallet ? Extensions::MultiplyByDouble(wallet->GetCurrency(CurrencyType::B), wallet->BCurrencyMultiplier())
             : BigInteger();
  // With a base of 50 and a hearts value of 2 the income is 50 + 100 = 150; without hearts it is
  // just the base.
  _income = base + base * hearts;
  _income = Extensions::MultiplyByDouble(_income, static_cast<double>(incomeMultiplier) * _globalIncomeMultiplier);
  if (upgrades) _income = Extensions::MultiplyByDouble(_income, upgrades->GetCurrencyBonus(CurrencyType::A));
  _income = _income * GetRoomPuzzleLevel();
  // The income without temporary boosts is kept apart, because GetIncomeForSeconds counts each
  // boost only for the seconds it has left.
  _softIncome = _income;
  const Managers::Upgrades::TempUpgradesManager* boosts = _tempUpgradesManager.Value();
  _income = _softIncome * (boosts ? boosts->GetGlobalMultiplier() : 1);

  const int keyLevel = GetKeyLevels(level);
  if (keyLevel == 0) {
    _tickDelay = static_cast<float>(config.cycleTime);
  } else if (keyLevel <= MaxSpeedKeyLevel) {
    // Fires only when the key level rises, so applying the config again at the same level stays
    // silent.
    if (_previousKeyLevel < keyLevel) {
      Signals::RoomSpeedUpdatedSignal signal;
      signal.IconId = _iconId;
      signal.KeyLevel = keyLevel;
      Fire(signal);
    }
    // With a cycleTime of 8, key level 1 gives 4 seconds and key level 2 gives 2.
    _tickDelay = static_cast<float>(config.cycleTime) / (2.0f * static_cast<float>(keyLevel));
  } else {
    _tickDelay = static_cast<float>(config.cycleTime) * 0.125f;
    if (_previousKeyLevel < keyLevel) {
      Signals::RoomIncomeUpdatedSignal signal;
      signal.IconId = _iconId;
      signal.KeyLevel = keyLevel;
      Fire(signal);
    }
    // The factor is 3 at key level 5 and 6 at key level 6. It would be 0 at 4, so this branch
    // relies on MaxSpeedKeyLevel being at least 4.
    _income = _income * (3 * static_cast<int64_t>(keyLevel) - 12);
  }
  _previousKeyLevel = keyLevel;

  // A divider of zero or below (or not a number) divides nothing.
  const double divider = static_cast<double>(tickDivider) * static_cast<double>(_globalTickDivider);
  if (divider > 0) _tickDelay = static_cast<float>(static_cast<double>(_tickDelay) / divider);

  const BigInteger basePrice = Extensions::ParseExpression(config.startUpgradePrice);
  if (level > 0) {
    // A base of 100 with a coefficient of 1.5 costs 225 at level 2. The branches below set the
    // opening price at level 0, which depends on the room's id.
    _upgradeCost = Extensions::MultiplyByDouble(basePrice, std::pow(static_cast<double>(config.upgradePriceCoef), level));
  } else if (_roomId == 1) {
    _upgradeCost = BigInteger();
  } else if (_roomId == 10) {
    _upgradeCost = BigInteger(1000);
  } else if (_roomId == 19) {
    _upgradeCost = BigInteger(1000000);
  } else if (_roomId >= 11 && _roomId <= 18) {
    // Rooms 11 to 18 multiply their own base price, so 5 becomes 5000, while rooms 10 and 19 have
    // fixed prices.
    _upgradeCost = basePrice * 1000;
  } else if (_roomId >= 20) {
    _upgradeCost = basePrice * 1000000;
  } else {
    _upgradeCost = basePrice;
  }

  _isAuto = autoCollect;
  // Tick adds no income while this flag is set, so a room that has just become automatic must not
  // keep it.
  if (_isAuto) _alreadyCollect = false;
  OnInfoChanged.Invoke();
}

void Room::Initialize(bool restore, bool manualRestore, engine::TimeSpan restoreTime) {
  GameCore::ISignalSystem* signals = nullptr;
  _hasSignalSystem = GameCore::ManagersHolder::TryGetManager(signals);
  // Collect returns early on zero and would never clear the flag, leaving a manual room stopped
  // for good.
  if (_currentValue.IsZero()) _alreadyCollect = false;
  if (restore) DoRestore(manualRestore, restoreTime);
}

void Room::Tick() {
  if (IsClosed() || (!_isAuto && _alreadyCollect)) return;
  // Progress is capped at one cycle and the excess is dropped: with a 2 second cycle, 1.9 + 0.3
  // counts as 2 and pays once.
  deltaTime = std::min(_tickDelay, deltaTime + engine::Time::deltaTime());
  if (deltaTime < _tickDelay) return;
  if (!_alreadyCollect) DoIncome(1);
  if (_isAuto) deltaTime = 0;
  else _alreadyCollect = true;
}

void Room::DoIncome(int times) {
  _currentValue += _income * times;
  OnInfoChanged.Invoke();
}

void Room::Collect() {
  if (_currentValue.IsZero()) return;
  Currency::Wallet* wallet = _wallet.Value();
  if (!wallet) return;  // nowhere to put it: it keeps waiting
  wallet->Increase(_currentValue, CurrencyType::A);
  Signals::RoomCollectedSignal signal;
  signal.RoomID = _roomId;
  // The signal takes the amount before _currentValue is cleared below.
  signal.Amount = _currentValue;
  Fire(signal);
  _currentValue = BigInteger();
  _alreadyCollect = false;
  // A manual room starts a new cycle on collection; an automatic one keeps the progress it has
  // made.
  if (!_isAuto) deltaTime = 0;
  OnInfoChanged.Invoke();
  OnCollected.Invoke();
}

void Room::CompleteProgress() {
  deltaTime = _tickDelay;
  DoIncome(1);
  // Stops Tick from paying again for the cycle completed here.
  _alreadyCollect = true;
}

bool Room::Upgrade(bool free, int levels) {
  if (const Puzzle::PuzzleCollection* puzzles = _puzzles.Value()) {
    const auto holder = puzzles->GetPuzzleByRoom(_roomId);
    // A locked puzzle stops free upgrades too, as this comes before the `free` branch.
    if (holder && !holder->isUnlocked) return false;
  }
  if (free) {
    UpgradeRoom(levels);
    return true;
  }
  Currency::Wallet* wallet = _wallet.Value();
  if (!wallet || wallet->GetCurrency(CurrencyType::A) < _upgradeCost) return false;
  // Copied first, because UpgradeRoom runs ApplyConfig, which replaces _upgradeCost with the next
  // price.
  const BigInteger cost = _upgradeCost;
  UpgradeRoom(levels);
  wallet->Decrease(cost, CurrencyType::A);
  return true;
}

void Room::UpgradeRoom(int levels) {
  if (!IsClosed()) {
    Signals::RoomUpgradeSignal signal;
    signal.RoomId = _roomId;
    // Both signals go out before _roomLevel changes, so this one carries the new level itself.
    signal.CurrentLevel = AddLevels(_roomLevel, levels);
    Fire(signal);
  } else {
    deltaTime = 0;
    Signals::RoomOpenedSignal signal;
    signal.RoomId = _roomId;
    Fire(signal);
    _wasEverOpened = true;
  }
  _globalIncomeMultiplier = 1;
  _globalTickDivider = 1;
  _roomLevel = AddLevels(_roomLevel, levels);
  ApplyConfig();
}

// Adds up whole cycles, boosted ones first. With a _softIncome of 10, a 2 second cycle and 60
// seconds, a boost of 3 with 20 seconds left pays 10 cycles * 10 * 3 = 300, and the other 40
// seconds pay 20 * 10 = 200. Boosts that overlap each add their own share, and only the longest
// shortens the unboosted rest.
BigInteger Room::GetIncomeForSeconds(double seconds) const {
  const float tick = _tickDelay;
  // No cycle can be counted in a span of nothing or without a positive cycle.
  if (!(seconds > 0) || !(tick > 0)) return BigInteger();
  BigInteger sum;
  float longest = 0;
  if (const Managers::Upgrades::TempUpgradesManager* boosts = _tempUpgradesManager.Value()) {
    for (const auto& boost : boosts->GetGlobalUpgrades()) {
      if (!boost) continue;
      const float covered = std::clamp(boost->secondsLeft, 0.0f, static_cast<float>(seconds));
      const int cycles = WholeCycles(covered / tick);
      sum += _softIncome * cycles * boost->multiplier;
      longest = std::max(longest, covered);
    }
  }
  sum += _softIncome * WholeCycles((seconds - longest) / tick);
  return sum;
}

void Room::DoIncomeForSeconds(int seconds) {
  _currentValue += GetIncomeForSeconds(seconds);
  OnInfoChanged.Invoke();
}

void Room::DoRestore(bool manualRestore, engine::TimeSpan restoreTime) {
  Managers::SaveSystem::ISaveSystem* saveSystem = nullptr;
  // Without a save system nothing is restored, not even a span given by hand.
  if (!GameCore::ManagersHolder::TryGetManager(saveSystem)) return;
  engine::TimeSpan span = manualRestore ? restoreTime : engine::DateTime::Now() - saveSystem->GetSaveTime();
  DoRestore(std::min(span, MaxStorageTime));
}

void Room::DoRestore(engine::TimeSpan restoreTime) {
  // A clock set back takes nothing away.
  const double seconds = restoreTime.ClampedToZero().TotalSeconds();
  if (_isAuto) {
    _currentValue += GetIncomeForSeconds(seconds);
    // The part of a cycle left after the paid ones becomes progress: 10 seconds at a 4 second
    // cycle pay 2 cycles and leave 2 seconds.
    const float rest = _tickDelay > 0 ? std::fmod(static_cast<float>(seconds), _tickDelay) : 0.0f;
    deltaTime = std::min(_tickDelay, deltaTime + rest);
    OnInfoChanged.Invoke();
  } else {
    // A manual room gains at most one full cycle of progress however long the absence, and the
    // next Tick pays for it.
    deltaTime = std::min(_tickDelay, deltaTime + static_cast<float>(seconds));
  }
}

void Room::Reset() {
  _roomLevel = 0;
  // Cleared so that the key level signals fire again as the room climbs back up.
  _previousKeyLevel = 0;
  _alreadyCollect = false;
  _currentValue = BigInteger();
  _globalIncomeMultiplier = 1;
  _globalTickDivider = 1;
  deltaTime = 0;
  ApplyConfig();
}

void Room::SetIcon(int iconId) {
  _iconId = iconId;
  OnIconChanged.Invoke(iconId);
}

int Room::GetRoomPuzzleLevel() const {
  const Puzzle::PuzzleCollection* puzzles = _puzzles.Value();
  const auto holder = puzzles ? puzzles->GetPuzzleByRoom(_roomId) : nullptr;
  // Without a puzzle the modifier is 1, which leaves the income unchanged.
  return holder ? puzzles->GetIncomeModifierFromPuzzle(holder->puzzleId) : 1;
}

// Compares only the price, so Upgrade can still refuse because of a locked puzzle.
bool Room::IsUpgradeable() const {
  const Currency::Wallet* wallet = _wallet.Value();
  return wallet && wallet->GetCurrency(CurrencyType::A) >= _upgradeCost;
}

void Room::SetDeltaTime(float value) { deltaTime = std::min(_tickDelay, value); }

int Room::GetKeyLevels(int level) {
  level = std::min(level, MaxLevel);
  if (level < 25) return 0;
  if (level < 50) return 1;
  if (level < 100) return 2;
  // From level 100 each full hundred adds one: 100 gives 3, 250 gives 4 and 300 gives 5.
  return level / 100 + 2;
}

int Room::GetCurrentKeyLevel(int level) {
  level = std::min(level, MaxLevel);
  if (level < 25) return 0;
  if (level < 50) return 25;
  if (level < 100) return 50;
  // The level at which the current step began, so 250 gives 200.
  return level / 100 * 100;
}

int Room::GetNextKeyLevel(int level) {
  level = std::min(level, MaxLevel);
  if (level < 25) return 25;
  if (level < 50) return 50;
  if (level < 100) return 100;
  // The next full hundred, so 250 gives 300; at MaxLevel this lies above any level the room can
  // reach.
  return (level / 100 + 1) * 100;
}

}  // namespace Gameplay::Locations::Rooms
