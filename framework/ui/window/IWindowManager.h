#pragma once
#include <memory>
#include <string>

#include "framework/registry/IGameManager.h"
#include "framework/ui/window/IWindowSequence.h"
#include "framework/ui/window/WindowArgs.h"

namespace GameCore::UI::WindowSystem {

// Windows by key, at most one per key, with an untyped argument array.
class IWindowManager : public virtual IGameManager {
 public:
  virtual void Open(const std::string& windowKey, WindowArgs args) = 0;
  virtual void Close(const std::string& windowKey) = 0;
  virtual bool IsOpenAnyWindow() const = 0;
  virtual bool IsOpen(const std::string& windowKey) const = 0;
  virtual void Back(const std::string& windowKey) = 0;
  virtual std::shared_ptr<IWindowSequence> CreateSequence() = 0;
};

}  // namespace GameCore::UI::WindowSystem
