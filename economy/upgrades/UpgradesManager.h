#pragma once
// The permanent shop upgrades of each local currency and their effects on
// the rooms (automatic collection, income factors, free levels), the heart
// income and the currency bonuses: permanent ones, and ones that last until
// the next reset. The catalogues are read once, at construction, from the
// configurations "UpgradesConfig" + "A", "B" and "C" and matched by id with
// the saved catalogue, so a bought upgrade stays one object in the catalogue
// and in the purchased list, in memory and in the save.
#include <memory>
#include <optional>
#include <vector>

#include "economy/currency/ICurrencyBonusProvider.h"
#include "economy/upgrades/IRoomLevels.h"
#include "economy/upgrades/RoomUpgrade.h"
#include "economy/upgrades/Upgrade.h"
#include "economy/upgrades/UpgradeConfig.h"
#include "economy/upgrades/UpgradesConfig.h"
#include "economy/upgrades/UpgradesSaveContainer.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/save/ISaveSystem.h"
#include "framework/save/ISaveable.h"
#include "framework/shared/CurrencyType.h"
#include "framework/signals/ISignalSystem.h"
#include "platform/engine/objects/Lifetime.h"
#include "platform/serial/core/Dictionary.h"

namespace Currency {
class Wallet;
}
namespace Managers {
class DataStorage;
}
namespace Managers::Configs {
class ConfigManager;
}

namespace Managers::Upgrades {

class UpgradesManager : public Currency::ICurrencyBonusProvider,
                        public SaveSystem::ISaveable,
                        public engine::Lifetime {
 public:
  static constexpr const char* UpgradeConfigName = "UpgradesConfig";

  using UpgradeList = std::vector<std::shared_ptr<Upgrade>>;

  // Registers with the save system, takes the saved state back and merges
  // the configured catalogues into it.
  UpgradesManager();

  // The shop list of a currency: the catalogue without what is no longer on
  // offer (a bought automatic collection, an upgrade whose price became 0,
  // an upgrade of a closed room); none when the catalogue has no list.
  std::optional<UpgradeList> GetUpgrades(Currency::CurrencyType currency);
  // Buys the next level with that currency: false for no upgrade, no wallet
  // or a balance below the price.
  bool PurchaseUpgrade(Currency::CurrencyType currency, const std::shared_ptr<Upgrade>& upgrade);
  // Carries out one purchase's effect on rooms r, r + 9 and r + 18, the
  // heart income or a currency bonus.
  void ApplyUpgrade(Upgrade& upgrade);
  // The room's record, created with its defaults on first use; never null.
  std::shared_ptr<RoomUpgrade> GetRoomUpgrade(int roomId);

  // Multiplies a currency bonus by `value` (above 1 only): the permanent one
  // when `global`, else the one that lasts until the next reset.
  void IncreaseCurrencyBonus(Currency::CurrencyType currency, double value, bool global);
  // The permanent bonus times the bonus until the reset, each at least 1.
  double GetCurrencyBonus(Currency::CurrencyType currency) const override;

  // The upgrade part of the prestige reset.
  void Reset();

  bool UpgradePurchased(Currency::CurrencyType currency, int id) const;
  int GlobalCurrencyUpgradesCount() const { return _globalCurrencyUpgradesCounter; }

  serial::ObjectRef GetSaveContainer() override;

  // An upgrade at level 0 from a catalogue row; the price formulas are evaluated.
  std::shared_ptr<Upgrade> CreateUpgrade(const UpgradeConfig& config) const;

  const UpgradeLists& PurchasedUpgrades() const { return _purchasedUpgrades; }
  const UpgradeLists& Upgrades() const { return _upgrades; }
  const std::vector<std::shared_ptr<RoomUpgrade>>& RoomUpgrades() const { return _tempUpgrades; }

 private:
  void MergeCatalogue(Currency::CurrencyType currency, const UpgradesConfig* config);
  void FireGlobalUpgradePurchased();
  bool IsRoomOpen(const std::string& roomIdText) const;

  UpgradeLists _purchasedUpgrades;
  std::vector<std::shared_ptr<RoomUpgrade>> _tempUpgrades;
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<SaveSystem::ISaveSystem> _saveSystem;
  GameCore::GameManagerReference<Configs::ConfigManager> _configManager;
  GameCore::GameManagerReference<IRoomLevels> _roomsHolder;
  GameCore::GameManagerReference<DataStorage> _dataStorage;
  serial::Dictionary<Currency::CurrencyType, std::shared_ptr<UpgradesConfig>> _upgradeConfigs;
  UpgradeLists _upgrades;
  CurrencyBonuses _globalCurrencyUpgrades;
  CurrencyBonuses _tempCurrencyUpgrades;
  int _globalCurrencyUpgradesCounter = 0;
};

}  // namespace Managers::Upgrades
