/*
 * Polls the screen's orientation in Update and copies the matching snapshot onto the rectangle
 * when it differs from the last one seen. The Load methods leave that remembered orientation
 * alone, so a placement loaded by hand stays until the next change.
 */
#include "framework/ui/layout/UILayoutKeeper.h"

namespace GameCore::UI {

engine::ui::RectTransform* UILayoutKeeper::RectTransform() {
  // Looked up on first use and kept; a transform of another type gives null, which the snapshot
  // copies ignore.
  if (!_rectTransform) _rectTransform = dynamic_cast<engine::ui::RectTransform*>(transform());
  return _rectTransform.get();
}

void UILayoutKeeper::Update() {
  const engine::ui::ScreenOrientation orientation = engine::ui::Screen::orientation();
  if (orientation == _deviceOrientation) return;
  _deviceOrientation = orientation;
  ApplyLayout();
}

void UILayoutKeeper::ApplyLayout() {
  if (engine::ui::Screen::orientation() == engine::ui::ScreenOrientation::Portrait)
    portrait.CopyTo(RectTransform());
  else
    landscape.CopyTo(RectTransform());
}

void UILayoutKeeper::SaveCurrentToPortrait() { portrait.CopyFrom(RectTransform()); }
void UILayoutKeeper::SaveCurrentToLandscape() { landscape.CopyFrom(RectTransform()); }
void UILayoutKeeper::LoadCurrentFromPortrait() { portrait.CopyTo(RectTransform()); }
void UILayoutKeeper::LoadCurrentFromLandscape() { landscape.CopyTo(RectTransform()); }

}  // namespace GameCore::UI
