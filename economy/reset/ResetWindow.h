#pragma once
// The reset offer ("ResetWindow"): shows the hearts the reset will pay. The
// reset is free once 24 hours have passed since the last one (or before the
// first); otherwise it costs a rewarded video or the crystal price
// `coinsForWatchPrice` of "Formulas", and a countdown shows when it will be
// free again, switching the window to the free offer by itself.
//
// A reset stores "LastResetDate", opens "ResetBonusWindow" with the payout,
// fires ResetSignal (whose receivers do the reset) and closes the window. One
// window resets once: taps and a video reward that arrive while it closes
// change nothing. A video pays only this window, and only while it is open.
#include <string>

#include "economy/currency/Wallet.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/storage/DataStorage.h"
#include "framework/ui/buttons/IAPRequestButton.h"
#include "framework/ui/window/AnimatedWindow.h"
#include "online/ads/VideoAd.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/time/TimeSpan.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Text.h"

namespace Gameplay::Reset {

class ResetWindow : public GameCore::UI::WindowSystem::AnimatedWindow {
 public:
  static constexpr const char* TIMER_TEXT_KEY = "UIMetaTexts/WILL_OPEN";
  static constexpr const char* START_FOR_TEXT_KEY = "Buttons/START_F";

  engine::Ref<engine::ui::Text> rewardText;
  engine::Ref<engine::ui::Text> timerText;
  engine::Ref<engine::ui::Text> startForText;
  engine::Ref<engine::ui::Button> callButton;
  engine::Ref<engine::ui::Button> watchVideoButton;
  engine::Ref<GameCore::UI::IAPRequestButton> startForDiamodsButton;
  // The group of the two paid buttons.
  engine::Ref<engine::GameObject> buyReset;

  void Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
            const GameCore::UI::WindowSystem::WindowArgs& args) override;
  void Inititalize();
  void OnCallClicked();
  void OnWatchVideoClicked();
  void StartForDiamodsClicked();
  // The reward of the video this window started.
  void OnAdCompleted();
  void DoReset();

  // The translated countdown prefix and price text.
  std::string timerTxt;
  std::string startForTxt;
  bool activeTimer = false;
  engine::DateTime lastResetDate;

  int resetPrice() const { return _resetPrice; }

  // Hours, minutes and seconds, two digits each ("hh\:mm\:ss"); days are not shown.
  static std::string FormatTime(engine::TimeSpan span);

 protected:
  void Update() override;

 private:
  static void Show(const engine::Ref<engine::GameObject>& object, bool visible);
  template <class T>
  static void Show(const engine::Ref<T>& component, bool visible) {
    if (T* c = component.get()) c->gameObject()->SetActive(visible);
  }

  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> _windowManager;
  GameCore::GameManagerReference<Managers::DataStorage> _dataStorage;
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<Ads::VideoAd> _videoAd;
  GameCore::GameManagerReference<Managers::Configs::ConfigManager> _configs;
  int _resetPrice = 0;
  bool _resetDone = false;
};

}  // namespace Gameplay::Reset
