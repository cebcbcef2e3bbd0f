#pragma once
// Fires the signal set on its template, as the base class Signal, each time
// the button on its object is clicked (when a signal bus was found at start).
#include <memory>

#include "framework/signals/ISignalSystem.h"
#include "framework/signals/Signal.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/controls/Button.h"

namespace GameCore {

class ButtonSignalTrigger : public engine::Behaviour {
 public:
  std::shared_ptr<SignalBase> signal;

 protected:
  void Start() override;

 private:
  void OnClick();

  engine::Ref<engine::ui::Button> _button;
  ISignalSystem* _signalSystem = nullptr;
};

}  // namespace GameCore
