#pragma once
// Fires a signal named on its template when its object is clicked (pressed
// and released over its 2D collider): the signal class is found by its full
// name in the SignalTypeRegistry and made with signalParams as its
// constructor arguments, then fired as the base class Signal.
#include <any>
#include <string>
#include <vector>

#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/physics/IMouseHandler.h"

namespace GameCore {

class OnMouseDownFireSignal : public engine::Behaviour, public engine::ui::IMouseHandler {
 public:
  std::string typeName;
  std::vector<std::any> signalParams;

  void OnMouseUpAsButton() override;

 private:
  GameManagerReference<ISignalSystem> _signalSystem;
};

}  // namespace GameCore
