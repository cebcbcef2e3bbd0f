#pragma once
// Keeps at most one of its toggles on (exactly one unless switching all off
// is allowed).
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }

  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  // Turns every other toggle off (with their notifications).
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // Turns the first toggle on when none is and switching off is not allowed.
  void EnsureValidState();

 protected:
  void Start() override { EnsureValidState(); }

 private:
  std::vector<Ref<Toggle>> toggles_;
  bool allowSwitchOff_ = false;
};

}  // namespace engine::ui
