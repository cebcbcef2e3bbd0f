#pragma once
// A button: a click (press and release over it, with the left button) or a
// submit while selected runs onClick, when it is active and interactable.
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/controls/UIEvent.h"

namespace engine::ui {

using ButtonClickedEvent = UIEvent<>;

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  ButtonClickedEvent& onClick() { return onClick_; }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;

 protected:
  // Runs onClick when active and interactable.
  virtual void Press();

 private:
  ButtonClickedEvent onClick_;
};

}  // namespace engine::ui
