#pragma once
// Base of every window. The manager creates it from its template, hands it
// the argument array through Init and destroys it when it closes. Close
// raises OnCloseWindow and then asks the manager to close the window's key;
// Back asks the manager directly, without the event. A window with a bar
// answers the bar's back and close buttons with its (virtual) Back and Close;
// the phone's Back button reaches the window on top the same way (see
// WindowsManager), unless the window takes no Back.
#include <string>

#include "framework/ui/CanvasBehaviour.h"
#include "framework/ui/layers/SceneLayer.h"
#include "framework/ui/window/IWindowManager.h"
#include "framework/ui/window/WindowArgs.h"
#include "platform/engine/core/Event.h"

namespace GameCore::UI::WindowSystem {

class WindowBack;

class UIWindow : public CanvasBehaviour {
 public:
  // The window's bar, when it has one.
  engine::Ref<WindowBack> back;
  // Set on the template: the key the window is opened with.
  std::string windowKey;
  // Set on the template: the scene layer the window opens on, in a scene
  // that has layers (popups lie over the waiting ring of server requests).
  SceneLayer layer = SceneLayer::Windows;
  // Set on the template: whether the phone's Back button goes to the window's
  // Back. A window that must be answered (the privacy policy, the forced
  // update) takes none.
  bool takesBackButton = true;
  engine::Event<> OnCloseWindow;

  // Overrides store the manager too, then read the positions of `args` they
  // know, each only when present and of the expected type.
  virtual void Init(IWindowManager* winManager, const WindowArgs& args);
  virtual void Close();
  virtual void Back();

 protected:
  UIWindow() = default;
  void Awake() override;

  IWindowManager* _wManager = nullptr;
};

}  // namespace GameCore::UI::WindowSystem
