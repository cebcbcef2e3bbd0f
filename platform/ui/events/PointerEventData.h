#pragma once
// One pointer (a finger or the mouse) as the event system sees it: where it
// is and was pressed, how it moved, which objects it entered, pressed and
// drags. Handlers may change the drag target (`pointerDrag`) to hand the
// drag to another object; the next drag events go there.
#include <vector>

#include "platform/engine/math/Vector2.h"
#include "platform/ui/events/BaseEventData.h"
#include "platform/ui/events/RaycastResult.h"

namespace engine::ui {

class PointerEventData : public BaseEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };

  int pointerId = 0;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  InputButton button = InputButton::Left;
  int clickCount = 0;
  float clickTime = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;

  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;
  Ref<GameObject> lastPress;
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerDrag;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;

  Camera* enterEventCamera() const { return pointerCurrentRaycast.camera; }
  Camera* pressEventCamera() const { return pointerPressRaycast.camera; }
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
  bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0; }
};

}  // namespace engine::ui
