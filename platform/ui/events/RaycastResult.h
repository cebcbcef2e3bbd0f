#pragma once
// One object under a screen point, with what decided its place in the order.
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"

namespace engine::ui {

class Camera;
class Canvas;

struct RaycastResult {
  enum class Source { OverlayCanvas = 0, CameraCanvas = 1, WorldCanvas = 2, Collider = 3 };

  Ref<GameObject> gameObject;
  Source source = Source::OverlayCanvas;
  Canvas* canvas = nullptr;  // for hits on a canvas
  Camera* camera = nullptr;  // the camera the hit was seen through, if any
  float distance = 0;        // from the camera along the ray
  Vector2 screenPosition;
  Vector3 worldPosition;
  int sortingOrder = 0;
  int depth = 0;  // draw position within its canvas

  bool isValid() const { return gameObject.get() != nullptr; }
};

}  // namespace engine::ui
