#pragma once
// Base of the controls the player presses: whether it is interactable
// (itself and every canvas group above), and its visual state, kept from
// the pointer (inside, down) and the selection: disabled when not
// interactable, else pressed while the pointer is down on it, else selected,
// else highlighted while the pointer is over it, else normal. Derived
// controls hook DoStateTransition, called each time the state is evaluated
// (on every pointer, selection and interactable change), as the usual
// toolkit does.
#include <string>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/events/EventSystemHandlers.h"

namespace engine::ui {

class Graphic;
class Image;

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
  enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
  enum class NavigationMode { None = 0, Automatic = 3 };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool v);
  // Interactable, and allowed by the canvas groups above.
  bool IsInteractable() const;

  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void SetTargetGraphic(Graphic* g);
  // The target graphic as an image, if it is one.
  Image* image() const;
  Transition transition() const { return transition_; }
  void SetTransition(Transition t) { transition_ = t; }
  NavigationMode navigationMode() const { return navigationMode_; }
  void SetNavigationMode(NavigationMode m) { navigationMode_ = m; }

  SelectionState currentSelectionState() const;
  bool IsPressed() const;
  bool IsHighlighted() const;
  // Selects this control in the event system.
  virtual void Select();

  // The visible label: the text of the first active Text at or below it.
  std::string label() const;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

  // A canvas group above changed.
  void OnCanvasGroupChanged();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Called with the state each time it is evaluated (`instant`: no fade,
  // as when enabled or disabled).
  virtual void DoStateTransition(SelectionState state, bool instant) {}
  void EvaluateAndTransitionToSelectionState();

  bool isPointerInside() const { return isPointerInside_; }
  bool isPointerDown() const { return isPointerDown_; }
  bool hasSelection() const { return hasSelection_; }

 private:
  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
  Transition transition_ = Transition::ColorTint;
  NavigationMode navigationMode_ = NavigationMode::Automatic;
  bool isPointerInside_ = false;
  bool isPointerDown_ = false;
  bool hasSelection_ = false;
};

}  // namespace engine::ui
