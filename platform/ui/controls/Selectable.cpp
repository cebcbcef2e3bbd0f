/*
 * Tracks pointer and selection flags and turns them into one visual state for derived controls.
 * Event handlers only update their flag and call EvaluateAndTransitionToSelectionState, which
 * picks the state by priority and hands it to DoStateTransition. The flags are kept even while the
 * control is not interactable, so the right state appears when interaction returns. Enabling and
 * disabling bypass that path to switch instantly.
 */
#include "platform/ui/controls/Selectable.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace engine::ui {

void Selectable::Awake() {
  // A graphic assigned beforehand is kept.
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  // Catches a selection made while this control was disabled and its flags were cleared.
  if (EventSystem::currentSelectedGameObject() == gameObject()) hasSelection_ = true;
  isPointerDown_ = false;
  DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
  isPointerInside_ = false;
  isPointerDown_ = false;
  hasSelection_ = false;
  // Passed directly, as currentSelectionState could still answer Disabled for a control that is
  // not interactable.
  DoStateTransition(SelectionState::Normal, true);
}

void Selectable::SetInteractable(bool v) {
  if (interactable_ == v) return;
  interactable_ = v;
  // A control that can't be used gives up the selection, unless a selection change is already
  // running, which must not be started again from within.
  if (!interactable_ && EventSystem::currentSelectedGameObject() == gameObject() && !EventSystem::alreadySelecting())
    EventSystem::SetSelectedGameObject(nullptr);
  EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic_.get()); }

Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

bool Selectable::IsPressed() const { return isActiveAndEnabled() && IsInteractable() && isPointerDown_; }

// Mirrors the priority in currentSelectionState: being pressed or selected hides the highlight.
bool Selectable::IsHighlighted() const {
  return isActiveAndEnabled() && IsInteractable() && isPointerInside_ && !isPointerDown_ && !hasSelection_;
}

void Selectable::Select() {
  // A request made during another selection change is dropped, not queued.
  if (EventSystem::alreadySelecting()) return;
  EventSystem::SetSelectedGameObject(gameObject());
}

std::string Selectable::label() const {
  if (auto* text = GetComponentInChildren<Text>()) return text->text();
  return {};
}

void Selectable::EvaluateAndTransitionToSelectionState() {
  // An inactive control keeps its look; OnEnable evaluates it afresh.
  if (!isActiveAndEnabled()) return;
  DoStateTransition(currentSelectionState(), false);
}

void Selectable::OnCanvasGroupChanged() { EvaluateAndTransitionToSelectionState(); }

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  if (IsInteractable() && navigationMode_ != NavigationMode::None && !EventSystem::alreadySelecting())
    EventSystem::SetSelectedGameObject(gameObject(), eventData);
  // Set even when not interactable: the state stays Disabled, but becomes Pressed if interaction
  // is allowed while the button is still held.
  isPointerDown_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  isPointerDown_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  isPointerInside_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  isPointerInside_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  EvaluateAndTransitionToSelectionState();
}

}  // namespace engine::ui
