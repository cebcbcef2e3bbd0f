#pragma once
// A sliding group with a toggle button of its own: the first click slides
// its items in, the second slides them out, alternating.
#include "hotel/hud/AppearingItem.h"
#include "platform/ui/controls/Button.h"

namespace UI::Buttons {

class AppearingButton : public UI::AppearingItem {
 public:
  engine::Ref<engine::ui::Button> button;

  virtual void OnClick();
  bool isAppeared() const { return _isAppeared; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool _isAppeared = false;
};

}  // namespace UI::Buttons
