/*
 * Routes left clicks and submits through Press, so an override of it changes both, and the active
 * and interactable checks apply to either.
 */
#include "platform/ui/controls/Button.h"

namespace engine::ui {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

}  // namespace engine::ui
