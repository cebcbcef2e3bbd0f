/*
 * Start looks up the button and the signal bus once; without a button no click is hooked, and
 * without a bus or a signal a click does nothing.
 */
#include "framework/signals/ButtonSignalTrigger.h"

#include "framework/registry/ManagersHolder.h"

namespace GameCore {

void ButtonSignalTrigger::Start() {
  _button = GetComponent<engine::ui::Button>();
  if (engine::ui::Button* button = _button.get())
    button->onClick().AddListener(engine::Bind<&ButtonSignalTrigger::OnClick>(this));
  ManagersHolder::TryGetManager<ISignalSystem>(_signalSystem, GetManagerFilter::AnyAssignable);
}

void ButtonSignalTrigger::OnClick() {
  if (_signalSystem && signal) _signalSystem->Fire<SignalBase>(*signal);
}

}  // namespace GameCore
