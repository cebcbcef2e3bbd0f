/*
 * Turns the button's state changes into a repeating hold event: Pressed starts a named timer that
 * calls HoldClick, and the other handled states cancel it.
 */
#include "framework/ui/buttons/RepeatButton.h"

#include "platform/engine/core/Exceptions.h"

namespace GameCore::UI {

void RepeatButton::DoStateTransition(SelectionState state, bool instant) {
  Button::DoStateTransition(state, instant);
  switch (state) {
    case SelectionState::Pressed:
      // The flag keeps a second transition into Pressed from starting another timer.
      if (!_repeatingStart) {
        _repeatingStart = true;
        InvokeRepeating(HoldClickName, [this] { HoldClick(); }, repeatingDelayTime, repeatingInterval);
      }
      break;
    case SelectionState::Normal:
    case SelectionState::Highlighted:
    case SelectionState::Selected:
    // A button disabled while held stops repeating too.
    case SelectionState::Disabled:
      if (_repeatingStart) {
        CancelInvoke(HoldClickName);
        _repeatingStart = false;
      }
      break;
    default:
      throw engine::ArgumentOutOfRangeException(
          "Specified argument was out of the range of valid values. (Parameter 'state')");
  }
}

void RepeatButton::HoldClick() { onHoldClick.Invoke(); }

}  // namespace GameCore::UI
