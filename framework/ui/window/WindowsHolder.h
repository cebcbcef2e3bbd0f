#pragma once
// An authoring asset listing window keys. Nothing in the game reads it.
#include <string>
#include <vector>

#include "platform/engine/objects/Object.h"

namespace GameCore::UI::WindowSystem {

struct WindowInfo {
  std::string key;
  template <class V>
  void Fields(V& v) {
    v("key", key);
  }
};

class IWindowsHolder {
 public:
  virtual ~IWindowsHolder() = default;
  virtual const std::vector<WindowInfo>& GetAllWindows() const = 0;
};

class WindowsHolder : public engine::Object, public IWindowsHolder {
 public:
  std::vector<WindowInfo> windowsList;

  const std::vector<WindowInfo>& GetAllWindows() const override { return windowsList; }
};

}  // namespace GameCore::UI::WindowSystem
