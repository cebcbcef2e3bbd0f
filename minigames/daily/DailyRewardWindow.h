#pragma once
// The daily reward calendar ("DailyRewardWindow"): one tile per configured
// reward, collected one per calendar day of the game clock, in order, a new
// cycle from the first tile after the last. Missed days cost nothing. The
// stored record "DailyRewardData" is changed in place.
#include <memory>
#include <string>
#include <vector>

#include "economy/boosters/records/DailyRewardData.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/ui/window/AnimatedWindow.h"
#include "minigames/daily/DailyRewardConfig.h"
#include "minigames/daily/DailyRewardView.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/DateTime.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Text.h"

namespace Boosters {
class RewardManager;
}
namespace GameCore {
class ISignalSystem;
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

namespace UI::Windows::DailyReward {

class DailyRewardWindow : public GameCore::UI::WindowSystem::AnimatedWindow {
 public:
  // Set in the template.
  engine::Ref<const engine::Prefab> rewardViewTemplate;  // a DailyRewardView
  engine::Ref<engine::Transform> rewardContent;
  engine::Ref<engine::ui::Button> collectButton;
  std::string collectTextAlias;
  engine::Ref<engine::ui::Text> collectText;

  void Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
            const GameCore::UI::WindowSystem::WindowArgs& args) override;
  void SetRewards();
  void UpdateWindow();
  // The calendar date of the last collection is not today's.
  bool CanCollectReward() const;
  // The collect button's handler; nothing when no collection is possible.
  void CollectReward();
  // The time until 00:00:01 of the day after the last collection, "hh:mm:ss".
  std::string TimeUntilOpened() const;

  const std::vector<engine::Ref<DailyRewardView>>& RewardViews() const { return _rewardViews; }
  const std::shared_ptr<DailyRewardData>& RewardData() const { return _rewardData; }

 protected:
  void Update() override;

 private:
  engine::DateTime Now() const;
  int RewardCount() const { return _config ? static_cast<int>(_config->rewards.size()) : 0; }

  GameCore::GameManagerReference<Managers::Configs::ConfigManager> _configManager;
  GameCore::GameManagerReference<Managers::DataStorage> _dataStorage;
  GameCore::GameManagerReference<Boosters::RewardManager> _rewardManager;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<PelluxUtils::TimeProvider> _timeProvider;

  std::vector<engine::Ref<DailyRewardView>> _rewardViews;
  std::shared_ptr<DailyRewardConfig> _config;
  std::shared_ptr<DailyRewardData> _rewardData;
};

}  // namespace UI::Windows::DailyReward
