#pragma once
// A window that pops in when it starts and pops out before it closes.
//
// Pop-in: the window's backdrop (the first image on its bar or below it) is
// hidden, the window is scaled to startScale and scales to 1 over
// animationDuration (out-back); then the backdrop is shown and fades to
// endFade over fadeDuration, and the callback and OnAppear run. Without a
// backdrop the pop-in ends with the scale: no fade, no callback, no OnAppear.
// Pop-out: the backdrop is hidden at once and the window scales to
// startScale over animationDuration (in-sine); then, when asked, the base
// close runs (OnCloseWindow, then the manager's Close), then the callback.
// Close and Back both pop out and close, so the manager's close comes
// animationDuration after them and Back raises OnCloseWindow like Close.
#include "framework/ui/window/UIWindow.h"
#include "platform/engine/core/Delegate.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/graphics/Image.h"

namespace GameCore::UI::WindowSystem {

class AnimatedWindow : public UIWindow {
 public:
  float startScale = 0.45f;
  float endFade = 0.4f;
  float fadeDuration = 0.5f;
  float animationDuration = 0.2f;

  void Close() override;
  void Back() override;

  void Appear(engine::Action<> callback = {});
  void Disappear(bool closeOnComplete, engine::Action<> callback = {});

 protected:
  void Start() override;
  // Runs when the pop-in has finished, only for a window with a backdrop.
  virtual void OnAppear() {}

  engine::Ref<engine::ui::Image> _fader;
  engine::ui::RectTransform* _rectTransform = nullptr;
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
};

}  // namespace GameCore::UI::WindowSystem
