#pragma once
// Applies the configured reward record of the wheel, the daily calendar and
// the friend invites, turns seconds of income into coins with the wheel's
// floor, and creates the daily calendar's first state. Keeps no state; the
// configurations are read on every call.
#include <memory>
#include <optional>
#include <string_view>

#include "economy/boosters/records/DailyRewardData.h"
#include "economy/boosters/records/WheelConfig.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/registry/IGameManager.h"
#include "platform/bignum/BigInteger.h"

namespace Currency {
class Wallet;
}
namespace GameCore {
class ISignalSystem;
}
namespace GameCore::UI::WindowSystem {
class IWindowManager;
}
namespace Gameplay::Locations::Rooms {
class RoomsHolder;
}
namespace Managers {
class DataStorage;
}
namespace Managers::Configs {
class ConfigManager;
}
namespace PelluxUtils {
class TimeProvider;
}

namespace Boosters {

class RewardManager : public virtual GameCore::IGameManager {
 public:
  // Stores the first daily-reward state when the key-value store has none.
  RewardManager();

  // Grants one configured reward by its type; other types do nothing. An
  // amount text that does not fit its type is logged and grants nothing.
  void ApplyRewardFromConfig(const UI::Windows::Wheel::WheelConfig::Reward& reward);
  // The larger of every room's income for that many seconds (none below
  // zero) and the wheel's "defaultReward".
  bignum::BigInteger GetRewardByIncome(int timeInSeconds) const;
  // A new calendar: the first tile, collected "now" by the game clock.
  std::shared_ptr<UI::Windows::DailyReward::DailyRewardData> InitFromDefault() const;

  // Integer text as amounts are written: blanks around, an optional sign.
  static std::optional<int> ParseInt(std::string_view text);

 private:
  GameCore::GameManagerReference<Managers::DataStorage> _dataStorage;
  GameCore::GameManagerReference<PelluxUtils::TimeProvider> _timeProvider;
  GameCore::GameManagerReference<Managers::Configs::ConfigManager> _configManager;
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<Gameplay::Locations::Rooms::RoomsHolder> _roomsHolder;
  GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> _windowsManager;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
};

}  // namespace Boosters
