#pragma once
#include <memory>
#include <string>

#include "framework/ui/window/WindowArgs.h"
#include "platform/engine/core/Event.h"

namespace GameCore::UI::WindowSystem {

// Windows opened one after another, each when the one before has closed.
class IWindowSequence {
 public:
  virtual ~IWindowSequence() = default;
  virtual IWindowSequence& AddWindow(const std::string& windowKey, WindowArgs args) = 0;
  virtual void Start() = 0;
  engine::Event<> OnSequenceCompleted;
};

}  // namespace GameCore::UI::WindowSystem
