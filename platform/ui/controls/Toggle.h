#pragma once
// An on/off switch: a click (or submit) flips it when active and
// interactable. In a group, turning one on turns the others off, and the one
// that is on cannot be turned off unless the group allows it. The graphic
// (the check mark) is shown while it is on.
#include "platform/engine/objects/Object.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/controls/UIEvent.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* group);
  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* g);
  UIEvent<bool>& onValueChanged() { return onValueChanged_; }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void InternalToggle();
  void ShowGraphic();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
  UIEvent<bool> onValueChanged_;
};

}  // namespace engine::ui
