#pragma once
// Conversions between screen points and rectangles. `camera` is the camera
// the rectangle's canvas is seen through, null for an overlay canvas (whose
// world coordinates are screen pixels).
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/ui/camera/Ray.h"
#include "platform/ui/core/RectTransform.h"

namespace engine::ui {

class Camera;
class Canvas;

class RectTransformUtility {
 public:
  static Ray ScreenPointToRay(const Camera* camera, Vector2 screen);
  static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
  // Where the screen point meets the rectangle's plane; false when it does not.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* camera,
                                                 Vector3& world);
  // The same in the rectangle's own space (the pivot at the origin).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* camera,
                                                 Vector2& local);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen, const Camera* camera);
  // The rectangle as drawn: canvases here are never pixel-perfect, so no
  // snapping to whole pixels takes place and this is the rectangle itself.
  static engine::Rect PixelAdjustRect(const RectTransform* rect, const Canvas* canvas);
};

}  // namespace engine::ui
