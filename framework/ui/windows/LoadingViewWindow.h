#pragma once
// The spinner "LoadingViewWindow" (no animation). It closes on the first of:
// IapEndedSignal, delayTimer seconds after the app was paused (one frame
// more) or resumed, or a close through its bar. It listens to IapEndedSignal
// from its start until it closes or is destroyed, however that happens.
#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "framework/ui/window/UIWindow.h"
#include "platform/engine/async/Routine.h"
#include "platform/ui/graphics/Image.h"

namespace GameCore::UI::WindowSystem {

class LoadingViewWindow : public UIWindow {
 public:
  engine::Ref<engine::ui::Image> loadingIcon;
  // Degrees per second.
  float rotationSpeed = 0;
  float delayTimer = 3;

  void Close() override;

 protected:
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool pauseStatus) override;
  void OnDestroy() override;

 private:
  engine::Routine CloseAfterDelay(bool pauseStatus);
  void Unsubscribe();

  GameManagerReference<ISignalSystem> _signalSystem;
  SignalSubscriptions subscriptions_;
  bool closed_ = false;
};

}  // namespace GameCore::UI::WindowSystem
