#pragma once
// The watch offer ("WatchWindow"): for a rewarded video or the crystal price
// `coinsForWatchPrice`, the timed boost "WatchUpgrade" (multiplier
// `watchBonus`) gets `watchMinutes` minutes more, "CurrentWatchCount" grows
// by one, WatchSignal is fired and the window closes. One window grants one
// boost; a video pays only the window that started it.
#include "economy/currency/Wallet.h"
#include "economy/upgrades/TempUpgradesManager.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/storage/DataStorage.h"
#include "framework/ui/buttons/IAPRequestButton.h"
#include "framework/ui/window/AnimatedWindow.h"
#include "online/ads/VideoAd.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Text.h"

namespace UI::Windows {

class WatchWindow : public GameCore::UI::WindowSystem::AnimatedWindow {
 public:
  static constexpr const char* CurrentWatchCountKey = "CurrentWatchCount";
  static constexpr const char* WatchTextKey = "UIMetaTexts/IN_PROD";
  static constexpr const char* StartForKey = "Buttons/START_F";
  static constexpr const char* WatchUpgradeKey = "WatchUpgrade";

  engine::Ref<engine::ui::Button> adButton;
  engine::Ref<GameCore::UI::IAPRequestButton> purchaseButton;
  engine::Ref<engine::ui::Text> purchaseText;
  engine::Ref<engine::ui::Text> text;

  void Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
            const GameCore::UI::WindowSystem::WindowArgs& args) override;
  void Close() override;
  void GetWatchBonus();

  int currentWatchCount() const { return _currentWatchCount; }

 protected:
  void Update() override;

 private:
  void OnPurchase();
  void OnWatchVideo();

  GameCore::GameManagerReference<Managers::DataStorage> _dataStorage;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<Managers::Upgrades::TempUpgradesManager> _tempUpgradesManager;
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<Managers::Configs::ConfigManager> _configs;
  GameCore::GameManagerReference<Ads::VideoAd> _videoAd;
  int _currentWatchCount = 0;
  int _watchMinutes = 0;
  int _watchMaxMinutes = 0;
  int _watchMultiplier = 0;
  int _spinPrice = 0;
  bool _granted = false;
};

}  // namespace UI::Windows
