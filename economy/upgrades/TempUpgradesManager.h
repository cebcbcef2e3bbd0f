#pragma once
// The timed income multipliers: named boosts ("WatchUpgrade") that run for a
// number of seconds of play and time away, and dated boosts that end at a
// fixed local time. Every room multiplies its income by GetGlobalMultiplier.
// A scene component on an object of its own that survives scene loads; each
// frame counts the named boosts down and drops the ended ones, announcing
// that with RoomsUpdateSignal.
//
// The list and the map live in the container the save system holds, so the
// container saved or loaded is always the manager's own state.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/upgrades/temp/GlobalTempUpgrade.h"
#include "economy/upgrades/temp/TempUpgrade.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/registry/IGameManager.h"
#include "framework/save/ISaveable.h"
#include "framework/save/SaveSystem.h"
#include "framework/shared/CurrencyType.h"
#include "framework/signals/ISignalSystem.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/time/TimeSpan.h"
#include "platform/serial/core/Dictionary.h"
#include "platform/serial/core/Object.h"

namespace Signals {
struct TimeSkipSignal;
}

namespace Managers::Upgrades {

class TempUpgradesManager : public engine::Behaviour,
                            public virtual GameCore::IGameManager,
                            public SaveSystem::ISaveable {
 public:
  class TempUpgradesSaveContainer : public serial::Object {
   public:
    static constexpr std::string_view NetClassName =
        "Managers.Upgrades.TempUpgradesManager+TempUpgradesSaveContainer";

    std::vector<std::shared_ptr<TempUpgrade>> tempUpgrades;
    serial::Dictionary<std::string, std::shared_ptr<GlobalTempUpgrade>> globalUpgrades;

    template <class V>
    void Fields(V& v) {
      v("tempUpgrades", tempUpgrades);
      v("globalUpgrades", globalUpgrades);
    }
  };

  // A new boost of that name, or `seconds` more on the running one (its
  // multiplier and currency stay).
  void AddGlobalUpgrade(const std::string& upgradeName, int multiplier, float seconds,
                        Currency::CurrencyType currencyType);
  std::shared_ptr<GlobalTempUpgrade> GetGlobalUpgrade(const std::string& upgradeName) const;
  void RemoveGlobalUpgrade(const std::string& upgradeName);
  // Every named boost, in the map's order.
  std::vector<std::shared_ptr<GlobalTempUpgrade>> GetGlobalUpgrades() const;
  // The product of every boost's multiplier (1 without any); boosts ended
  // but not yet dropped still count. Saturates at the int range.
  int GetGlobalMultiplier() const;

  void CreateUpgrade(Currency::CurrencyType currencyType, int multiplier, engine::DateTime expireDate);
  std::vector<std::shared_ptr<TempUpgrade>> GetUpgrades(Currency::CurrencyType currencyType) const;

  // Ages the named boosts by the time away: `restoreTime` when
  // `manualRestore`, else the time since the loaded save. A span below
  // zero (a clock set back) counts as zero.
  void Restore(bool manualRestore, engine::TimeSpan restoreTime);

  serial::ObjectRef GetSaveContainer() override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void OnTimeSkip(const Signals::TimeSkipSignal& signal);
  // Takes `seconds` off every named boost.
  void Age(float seconds);
  // The reader may hand back null boosts: they are dropped at load.
  void DropNullBoosts();

  std::shared_ptr<TempUpgradesSaveContainer> _container = std::make_shared<TempUpgradesSaveContainer>();
  GameCore::GameManagerReference<SaveSystem::SaveSystem> _saveSystem;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  engine::DateTime _pauseDate = engine::DateTime::MinValue();
  // The time away of a resume, until the boosts have aged by it.
  std::optional<engine::TimeSpan> _pendingAway;
};

}  // namespace Managers::Upgrades
