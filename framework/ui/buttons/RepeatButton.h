#pragma once
// A button that keeps firing while it is held: OnHoldClick first after
// repeatingDelayTime, then every repeatingInterval, until the button leaves
// the pressed state. Its ordinary click still fires on release. It takes
// drags that begin on it (and does nothing with them).
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/UIEvent.h"
#include "platform/ui/events/EventSystemHandlers.h"

namespace GameCore::UI {

class RepeatButton : public engine::ui::Button, public engine::ui::IDragHandler {
 public:
  static constexpr const char* HoldClickName = "HoldClick";

  float repeatingInterval = 0.1f;
  float repeatingDelayTime = 0.5f;

  engine::ui::ButtonClickedEvent& OnHoldClick() { return onHoldClick; }
  bool repeatingStart() const { return _repeatingStart; }

  void OnDrag(engine::ui::PointerEventData& eventData) override {}

 protected:
  void DoStateTransition(SelectionState state, bool instant) override;

 private:
  void HoldClick();

  bool _repeatingStart = false;
  engine::ui::ButtonClickedEvent onHoldClick;
};

}  // namespace GameCore::UI
