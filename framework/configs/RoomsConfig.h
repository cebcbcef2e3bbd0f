/*
 * Plain records for room, level and reset settings. Each one lists its members in a Fields
 * template, which hands a visitor the stored key together with a reference to the member, so one
 * list serves whichever visitor is passed. The keys are the data format: a member can be renamed
 * freely, but a changed key no longer matches data already written.
 */
#pragma once
// The rooms' configuration ("LevelsConfig").
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/core/Object.h"

namespace Managers::Configs {

// One room; also saved inside each saved room.
class RoomConfig : public serial::Object {
 public:
  static constexpr std::string_view NetClassName = "Managers.Configs.RoomConfig";

  int roomId = 0;
  int offset = 0;
  int cycleTime = 0;
  std::string startUpgradePrice;  // a formula
  float upgradePriceCoef = 0;
  int startIncome = 0;

  template <class V>
  void Fields(V& v) {
    v("roomId", roomId);
    v("offset", offset);
    v("cycleTime", cycleTime);
    v("startUpgradePrice", startUpgradePrice);
    v("upgradePriceCoef", upgradePriceCoef);
    v("startIncome", startIncome);
  }
};

struct RoomsConfig {
  double globalUpgradeCoef = 0;
  std::vector<std::shared_ptr<RoomConfig>> roomConfigs;

  template <class V>
  void Fields(V& v) {
    v("globalUpgradeCoef", globalUpgradeCoef);
    v("roomConfigs", roomConfigs);
  }
};

struct LevelConfig {
  // Needed because the constructor below would otherwise suppress the implicit default one.
  LevelConfig() = default;
  // Inside the initialisers the names in parentheses are the parameters, not the members;
  // upgradeCoef is not taken and stays 0.
  LevelConfig(int level, std::string upgradePrice, std::string cycleTime, std::string income)
      : level(level), upgradePrice(std::move(upgradePrice)), cycleTime(std::move(cycleTime)), income(std::move(income)) {}

  int level = 0;
  std::string upgradePrice;
  double upgradeCoef = 0;
  std::string cycleTime;
  std::string income;

  template <class V>
  void Fields(V& v) {
    v("level", level);
    v("upgradePrice", upgradePrice);
    v("upgradeCoef", upgradeCoef);
    v("cycleTime", cycleTime);
    v("income", income);
  }
};

struct ResetFormulaConfig {
  std::string formula;
  template <class V>
  void Fields(V& v) {
    v("formula", formula);
  }
};

}  // namespace Managers::Configs
