#pragma once
// The inspection offer ("InspectionWindow"): for a rewarded video or the
// crystal price `coinsForWatchPrice`, an eight-second countdown runs during
// which the player collects from the rooms behind the window; what was
// collected is credited once more at the end, and the window shows twice
// the sum until the player closes it. The countdown goes on when the window
// is closed early. One window starts one inspection; a video pays only the
// window that started it.
#include <memory>

#include "economy/currency/Wallet.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/ui/buttons/IAPRequestButton.h"
#include "framework/ui/window/AnimatedWindow.h"
#include "hotel/windows/InspectionRun.h"
#include "online/ads/VideoAd.h"
#include "platform/bignum/BigInteger.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Text.h"

namespace UI::Windows {

class InspectionWindow : public GameCore::UI::WindowSystem::AnimatedWindow {
 public:
  static constexpr const char* TitleKey = "UIMetaHeads/INSPECT";
  static constexpr const char* TitleCompleteKey = "UIMetaHeads/INSPECT_COMP";
  static constexpr const char* StartForKey = "Buttons/START_F";
  static constexpr int Seconds = InspectionRun::Seconds;
  static constexpr float ScaleStep = 0.05f;

  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Text> description;
  engine::Ref<engine::GameObject> finalDescription;
  engine::Ref<engine::GameObject> rewardObject;
  engine::Ref<engine::ui::Text> reward;
  engine::Ref<engine::ui::Text> purchaseText;
  engine::Ref<engine::ui::Button> watchButton;
  engine::Ref<GameCore::UI::IAPRequestButton> purchaseButton;
  engine::Ref<engine::ui::Button> okButton;
  engine::Ref<engine::ui::Text> timer;
  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::GameObject> girl;

  void Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
            const GameCore::UI::WindowSystem::WindowArgs& args) override;
  void Close() override;
  void DoClose() { Close(); }

  bool inspection() const { return _run && _run->running(); }
  bool started() const { return _run != nullptr; }
  int resetPrice() const { return _resetPrice; }

 protected:
  void Update() override;

 private:
  void OnPurchase();
  void OnWatchVideo();
  void DoInspection();
  void OnSecond(int step);
  void OnInspectionCompleted(const bignum::BigInteger& totalCollected);

  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<Managers::Configs::ConfigManager> _configs;
  GameCore::GameManagerReference<Ads::VideoAd> _videoAd;
  std::shared_ptr<InspectionRun> _run;
  int _resetPrice = 0;
};

}  // namespace UI::Windows
