#pragma once
// The press-scale effect of a button: pressed, it shrinks to targetScale in
// durationScale seconds; released, it grows back to 1 in durationUnscale
// seconds (both ease in-out-sine). Disabled, it takes no presses.
#include "platform/engine/objects/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/events/EventSystemHandlers.h"

namespace UI {

class BubbleButton : public engine::Behaviour, public engine::ui::IPointerDownHandler, public engine::ui::IPointerUpHandler {
 public:
  float durationScale = 0.1f;
  float durationUnscale = 0.35f;
  float targetScale = 0.8f;

  void OnPointerDown(engine::ui::PointerEventData& eventData) override { OnPointerDown(); }
  void OnPointerUp(engine::ui::PointerEventData& eventData) override { OnPointerUp(); }
  // The same without a pointer event.
  void OnPointerDown();
  void OnPointerUp();
  void KillTween();

 private:
  engine::Tween _tweeAnimation;
};

}  // namespace UI
