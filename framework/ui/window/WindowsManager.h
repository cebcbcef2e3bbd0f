#pragma once
// The window manager of a scene: opens windows by key from their templates
// ("Prefabs/UI/Windows/" + key) as children of its own object, at most one
// per key, and announces every opening and closing on the signal bus.
//
// A key counts as open from the moment Open is called: while its template
// loads the key holds no window yet. Open is fire-and-forget; it finishes
// on the main thread when the load completes, initialises the new window
// with the arguments and then fires WindowOpenedSignal. An Open of a key
// that is already open (or loading) only fires WindowOpenedSignal again.
// Close removes the key, destroys the window (at the end of the frame) and
// fires WindowClosedSignal; a key that is not open is a KeyNotFoundException,
// so callers that are not sure check IsOpen first.
//
// Decided here:
// - a template that fails to load (or builds no window) leaves no key
//   behind: the key is free again and nothing is announced;
// - Close of a key that is still loading drops the pending load (nothing is
//   created when it completes) and fires WindowClosedSignal like any close.
//
// In a scene with layers (SceneLayers on a canvas above the manager) a window
// whose template names another layer than the windows' is moved there once it
// is created, before Init; elsewhere every window is a child of the manager.
//
// Registers itself in the manager registry when it wakes; the manager of a
// newly loaded scene takes the place of the previous one. The registered
// manager answers the phone's Back button: the window on top (the last one
// opened, or a window shown inside it) goes Back, unless it takes no Back.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/ui/window/IWindowManager.h"
#include "framework/ui/window/WindowsHolder.h"
#include "platform/engine/async/Task.h"
#include "platform/engine/objects/Behaviour.h"

namespace GameCore::UI::WindowSystem {

class UIWindow;

class WindowsManager : public engine::Behaviour, public IWindowManager {
 public:
  static constexpr const char* WindowsPath = "Prefabs/UI/Windows";

  // The template path of a key: WindowsPath joined with the key.
  static std::string WindowPath(const std::string& windowKey);

  // Authoring data; not consulted.
  engine::Ref<WindowsHolder> windowsHolder;

  void Open(const std::string& windowKey, WindowArgs args) override;
  void Close(const std::string& windowKey) override;
  bool IsOpenAnyWindow() const override;
  bool IsOpen(const std::string& windowKey) const override;
  void Back(const std::string& windowKey) override;
  std::shared_ptr<IWindowSequence> CreateSequence() override;

  // The window open under a key; null while it loads or when the key is not open.
  UIWindow* GetWindow(const std::string& windowKey) const;
  // A key whose window is still loading (open, without its window yet); empty when none is.
  std::string LoadingKey() const;
  // The window on top, which the phone's Back button goes to; null when no
  // window is open.
  UIWindow* TopWindow() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Entry {
    engine::Ref<UIWindow> window;  // empty while loading
    uint64_t load = 0;             // the load that fills this entry
  };

  engine::Task<> OpenAsync(std::string windowKey, WindowArgs args);
  // Whether a window of the key is open (or loading) when it returns.
  engine::Task<bool> InstantiateWindow(std::string windowKey, WindowArgs args);
  void FireOpened(const std::string& windowKey);
  void PlaceOnLayer(UIWindow* window) const;

  std::unordered_map<std::string, Entry> _windows;
  GameManagerReference<ISignalSystem> _signalSystem;
  uint64_t loads_ = 0;
};

}  // namespace GameCore::UI::WindowSystem
