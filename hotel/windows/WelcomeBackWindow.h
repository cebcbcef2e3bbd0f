#pragma once
// The welcome-back offer ("WelcomeBackWindow", argument [the income waiting
// in the rooms, a big integer]): the income is paid once more for a rewarded
// video or the crystal price `coinsForWatchPrice`; then five coins fly to the
// wallet and the window closes. Closing it otherwise pays nothing more. A
// video pays only the window that started it, and one window pays once.
#include "economy/currency/Wallet.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/ui/buttons/IAPRequestButton.h"
#include "framework/ui/window/AnimatedWindow.h"
#include "online/ads/VideoAd.h"
#include "platform/bignum/BigInteger.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace UI::Windows {

class WelcomeBackWindow : public GameCore::UI::WindowSystem::AnimatedWindow {
 public:
  static constexpr const char* StartForTextKey = "Buttons/START_F";
  static constexpr int Coins = 5;

  engine::Ref<engine::ui::Image> currencyIcon;
  engine::Ref<engine::ui::Text> rewardText;
  engine::Ref<engine::ui::Text> priceText;
  engine::Ref<engine::ui::Button> adButton;
  engine::Ref<GameCore::UI::IAPRequestButton> purchaseButton;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  engine::Ref<engine::GameObject> girl;
  std::string outlineMaterial;
  engine::Color finalColor = engine::Color::white();

  void Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
            const GameCore::UI::WindowSystem::WindowArgs& args) override;
  void Close() override;

  const bignum::BigInteger& income() const { return _income; }
  int resetPrice() const { return _resetPrice; }

 protected:
  void Update() override;

 private:
  void OnWatchVideo();
  void OnAdWatched();
  void OnPurchase();
  void CloseAnimation();
  void FlyCoin();

  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<Ads::VideoAd> _videoAd;
  GameCore::GameManagerReference<Managers::Configs::ConfigManager> _configs;
  bignum::BigInteger _income;
  int _resetPrice = 0;
  bool _paid = false;
};

}  // namespace UI::Windows
