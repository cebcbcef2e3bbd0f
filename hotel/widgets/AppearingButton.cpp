/*
 * Adds a click listener that alternates between Appear and Disappear, with _isAppeared recording
 * which comes next.
 */
#include "hotel/widgets/AppearingButton.h"

namespace UI::Buttons {

void AppearingButton::Start() {
  // The base start runs first, so its setup precedes any click.
  AppearingItem::Start();
  if (engine::ui::Button* b = button.get()) b->onClick().AddListener(engine::Bind<&AppearingButton::OnClick>(this));
}

void AppearingButton::OnDestroy() {
  if (engine::ui::Button* b = button.get()) b->onClick().RemoveListener(engine::Bind<&AppearingButton::OnClick>(this));
}

void AppearingButton::OnClick() {
  if (_isAppeared) Disappear(nullptr);
  else Appear(nullptr);
  _isAppeared = !_isAppeared;
}

}  // namespace UI::Buttons
