/*
 * Holds the registered toggles and turns the others off when one goes on. It works together with
 * Toggle::Set, which calls NotifyToggleOn and asks AnyTogglesOn and allowSwitchOff whether a
 * toggle may go off.
 */
#include "platform/ui/controls/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/controls/Toggle.h"

namespace engine::ui {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  // Registering twice is harmless, since SetGroup and OnEnable can both do it.
  for (auto& t : toggles_)
    if (t.get() == toggle) return;
  toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  // Also sweeps out entries whose toggle no longer exists.
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  // A copy, because listeners run by SetIsOn may register or unregister toggles during the loop.
  const auto list = toggles_;
  for (auto& ref : list) {
    Toggle* t = ref.get();
    if (!t || t == toggle) continue;
    if (sendCallback) t->SetIsOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& t : toggles_)
    if (t && t->isOn()) out.push_back(t.get());
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool old = allowSwitchOff_;
  // Otherwise Toggle::Set would turn the last toggle back on.
  allowSwitchOff_ = true;
  const auto list = toggles_;
  for (auto& ref : list)
    if (Toggle* t = ref.get()) {
      if (sendCallback) t->SetIsOn(false);
      else t->SetIsOnWithoutNotify(false);
    }
  allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
  // The first toggle is the one registered earliest, and its listeners are notified.
  if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_.empty())
    if (Toggle* first = toggles_.front().get()) first->SetIsOn(true);
}

}  // namespace engine::ui
