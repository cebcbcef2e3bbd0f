#pragma once
// Opens a window by key, without arguments, when the button on the same
// object is clicked.
#include <string>

#include "framework/registry/GameManagerReference.h"
#include "framework/ui/window/IWindowManager.h"
#include "platform/engine/objects/Behaviour.h"

namespace GameCore::UI::WindowSystem {

class OpenWindowButton : public engine::Behaviour {
 public:
  std::string windowKey;

  // Looked up on first use and kept.
  IWindowManager* Manager() const { return _manager.Value(); }

 protected:
  void Start() override;

 private:
  void OnClick();

  GameManagerReference<IWindowManager> _manager;
};

}  // namespace GameCore::UI::WindowSystem
