#pragma once
// The window of every fifth rewarded video ("AdsRewardWindow", arguments
// [the number of videos counted (int), the action that pays the video]): it
// counts the videos up to the limit, then shows a chest; Continue opens
// "BoosterPopup" with one chest of container type 6 and the action, which
// the chest popup runs when it closes. Closing the window any other way (its
// close button, the back key) continues too, so the video's reward is never
// lost.
#include "framework/registry/GameManagerReference.h"
#include "framework/ui/window/AnimatedWindow.h"
#include "framework/ui/window/IWindowManager.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/objects/Transform.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Text.h"

namespace UI::Windows {

class AdsRewardWindow : public GameCore::UI::WindowSystem::AnimatedWindow {
 public:
  static constexpr int ChestContainer = 6;

  engine::Ref<engine::ui::Text> counterText;
  engine::Ref<engine::ui::Text> animatedCounter;
  // {0} rounds done, {1} the limit.
  std::string counterTemplate = "{0}/{1}";
  engine::Ref<engine::Transform> adVideoIcon;
  engine::Ref<engine::Transform> endTransform;
  engine::Ref<engine::GameObject> adAnimationContent;
  engine::Ref<engine::GameObject> boosterAnimationContent;
  engine::Ref<engine::Transform> boxTransform;
  engine::Ref<engine::ui::Button> continueButton;
  float counterStartFade = 0.4f;
  float counterEndFade = 1;
  float counterStartScale = 5;
  float counterEndScale = 1;
  float adIconStartScale = 1;
  float adIconEndScale = 1.2f;
  float counterAnimationDuration = 0.65f;
  float waitInterval = 0.75f;
  float boxStartScale = 0;
  float boxEndScale = 1;
  float boxScaleDuration = 0.75f;

  void Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
            const GameCore::UI::WindowSystem::WindowArgs& args) override;
  void Close() override;
  void Back() override;
  void OnContinue();

  int adsWatchesLimit() const { return _adsWatchesLimit; }

 protected:
  void OnDestroy() override;

 private:
  void StartCounting();
  void ShowChest();

  int _adsWatchesLimit = 0;
  engine::Action<> _onPlayerRewarded;
  bool _continued = false;
  GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> _windowsManager;
};

}  // namespace UI::Windows
