#pragma once
// The wheel of fortune ("WheelWindow"). A spin is bought either with one of
// the stored video spins, by watching a rewarded video, or with crystals;
// the wheel lands on a uniformly drawn sector and pays its configured reward
// once it has stopped. Stored video spins come back one per resetInHours,
// counted while the window is open but on the wall clock, so an absence is
// caught up one spin per frame.
//
// A spin is requested (video watched, or crystals taken) and starts on the
// next frame; while one is requested or turning, further requests for money
// are refused and the window does not close. A video paid out meanwhile is
// kept and spun afterwards.
#include <memory>
#include <string>
#include <vector>

#include "economy/boosters/records/WheelAttemptData.h"
#include "economy/boosters/records/WheelConfig.h"
#include "framework/audio/PointerClickTrigger.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/ui/buttons/IAPRequestButton.h"
#include "framework/ui/window/AnimatedWindow.h"
#include "minigames/wheel/WheelReward.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/time/DateTime.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace Ads {
class VideoAd;
}
namespace Boosters {
class RewardManager;
}
namespace Currency {
class Wallet;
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

namespace UI::Windows::Wheel {

class WheelWindow : public GameCore::UI::WindowSystem::AnimatedWindow {
 public:
  using WheelAttemptData = ::UI::Windows::Wheel::WheelAttemptData;

  // Set in the template.
  engine::Ref<engine::ui::Button> spinButton;
  engine::Ref<GameCore::UI::IAPRequestButton> spinForCoins;
  std::vector<engine::Ref<engine::ui::Image>> spinButtonImages;
  std::string disabledMaterial;
  engine::Ref<engine::ui::Text> spinPrice;
  engine::Ref<engine::ui::Text> attempts;
  engine::Ref<engine::ui::Text> timeLeft;
  engine::Ref<engine::Transform> wheel;
  std::vector<WheelReward::Template> wheelRewards;
  int sectorCount = 8;
  int spinTimesMin = 3;
  int spinTimesMax = 5;
  float spinDuration = 4;
  float fadeTime = 0.5f;
  float wheelDelay = 0.25f;
  std::string willBeAvailableAlias;
  std::string videoAlias;
  std::string spinPriceAlias;
  std::string timeAlias = "{0} min";
  // The label that names the sector the wheel stopped on, and its format term ({0} = the sector's label).
  engine::Ref<engine::ui::Text> resultText;
  std::string resultAlias;

  void Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
            const GameCore::UI::WindowSystem::WindowArgs& args) override;
  // Ignored while a spin is requested or turning.
  void Close() override;
  void Back() override;

  // The video spin.
  void OnSpinClick();
  // The paid spin.
  void SpinWheelForGems();

  // The time left as total hours, minutes and seconds ("27:05:09"); never below zero.
  static std::string FormatTimeLeft(engine::TimeSpan left);

  bool IsSpinning() const { return _isSpinning; }
  const std::shared_ptr<WheelAttemptData>& SaveData() const { return _saveData; }
  // The sector views in sector order (null where no template matched).
  const std::vector<engine::Ref<WheelReward>>& WheelRewardInstances() const { return _wheelRewardInstances; }

 protected:
  void Update() override;

 private:
  void OnAdWatched();
  void RequestSpin(bool paid);
  void Spin(int sector, bool paid);
  void ApplyReward(int sector, bool paid);
  void UpdateAttempts();
  void UpdateButtons();
  bool Busy() const { return _isSpinning || _adWatched || _closing; }
  engine::DateTime Now() const;
  void StoreSaveData();
  WheelReward* CreateSector(const WheelConfig::Reward& reward, int index);

  GameCore::GameManagerReference<Managers::Configs::ConfigManager> _configManager;
  GameCore::GameManagerReference<Managers::DataStorage> _dataStorage;
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<Boosters::RewardManager> _rewardManager;
  GameCore::GameManagerReference<Ads::VideoAd> _videoAd;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<PelluxUtils::TimeProvider> _timeProvider;

  std::shared_ptr<WheelConfig> _config;
  int _maxAmount = 0;
  std::shared_ptr<WheelAttemptData> _saveData;
  bool _isSpinning = false;
  bool _adWatched = false;
  bool _usingCurrency = false;
  int _videoSpinsOwed = 0;
  bool _closing = false;
  std::vector<engine::Ref<WheelReward>> _wheelRewardInstances;
  std::vector<std::string> _imageMaterials;
  engine::Ref<GameCore::Audio::PointerClickTrigger> _spinSound;
  engine::Ref<GameCore::Audio::PointerClickTrigger> _spinForCoinsSound;
};

}  // namespace UI::Windows::Wheel
