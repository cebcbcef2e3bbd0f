#pragma once
// An overlay with a turning icon while a store purchase is under way (only
// when the network is reachable). A trip out of the app hides it at most
// `delayTimer` seconds after the app comes back.
#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "platform/engine/async/Routine.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/graphics/Image.h"

namespace UI {

class LoadingView : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::ui::Image> loadingIcon;
  // Degrees per second.
  float rotationSpeed = 180;
  float delayTimer = 3;

  void ActivateLoading();
  void DeactivateLoading();
  bool isLoading() const { return _isLoading; }

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine DeactivateLater(bool paused);

  bool _isLoading = false;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::SignalSubscriptions _subscriptions;
};

}  // namespace UI
