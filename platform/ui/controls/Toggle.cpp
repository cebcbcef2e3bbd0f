/*
 * Flips a stored on/off value and keeps its graphic, listeners and group in step. Clicks, submits
 * and the public setters all lead to Set, which consults the group before showing and announcing
 * the result. Group membership follows the enabled state: OnEnable registers and OnDisable
 * unregisters.
 */
#include "platform/ui/controls/Toggle.h"

#include "platform/ui/controls/ToggleGroup.h"
#include "platform/ui/graphics/Graphic.h"

namespace engine::ui {

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  group_ = group;
  // An inactive toggle only remembers the group; OnEnable joins it later.
  if (group && isActiveAndEnabled()) {
    group->RegisterToggle(this);
    if (isOn_) group->NotifyToggleOn(this);
  }
}

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  isOn_ = on;
  if (ToggleGroup* group = group_.get(); group && isActiveAndEnabled()) {
    // isOn_ already holds the new value, so AnyTogglesOn doesn't count this toggle when it is
    // going off. If it was the only one on and the group forbids that, it goes back on. When
    // another toggle has just been turned on, AnyTogglesOn is true and this one may go off.
    if (isOn_ || (!group->AnyTogglesOn() && !group->allowSwitchOff())) {
      isOn_ = true;
      group->NotifyToggleOn(this, notify);
    }
  }
  ShowGraphic();
  if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::InternalToggle() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = group_.get()) {
    group->RegisterToggle(this);
    if (isOn_) group->NotifyToggleOn(this);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* group = group_.get()) group->UnregisterToggle(this);
  Selectable::OnDisable();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* group = group_.get()) group->UnregisterToggle(this);
}

}  // namespace engine::ui
