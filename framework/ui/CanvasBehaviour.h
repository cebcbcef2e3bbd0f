#pragma once
// Base of the UI components that work on their own layout rectangle.
#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/core/RectTransform.h"

namespace GameCore::UI {

class CanvasBehaviour : public engine::Behaviour {
 public:
  // The object's own rectangle, fetched on first use; null when the object's
  // transform is not a layout rectangle.
  engine::ui::RectTransform* rectTransform() const {
    if (!_rectTransform) _rectTransform = dynamic_cast<engine::ui::RectTransform*>(transform());
    return _rectTransform;
  }

 private:
  mutable engine::ui::RectTransform* _rectTransform = nullptr;
};

}  // namespace GameCore::UI
