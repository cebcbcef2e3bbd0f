#pragma once
// The UI's event state: the selected object, the pointer's hit test, and
// the drag threshold. The hit test returns every object under a screen
// point, the one on top first: overlay canvases (higher sorting order first),
// then canvases in front of a camera, then world-space canvases, then world
// objects with a 2D collider seen through the main camera (nearest first).
// Within a canvas later-drawn graphics come first. A graphic takes part
// when it is drawn, is a raycast target, no canvas group above it stops
// raycasts, and no mask above it cuts the point away.
#include <vector>

#include "platform/engine/math/Vector2.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/events/BaseEventData.h"
#include "platform/ui/events/RaycastResult.h"

namespace engine::ui {

class PointerEventData;

class EventSystem {
 public:
  static constexpr int DefaultDragThreshold = 10;

  static int pixelDragThreshold();
  static void SetPixelDragThreshold(int pixels);

  static GameObject* currentSelectedGameObject();
  // Sends the deselect event to the old selection and the select event to the new.
  static void SetSelectedGameObject(GameObject* selected);
  static void SetSelectedGameObject(GameObject* selected, BaseEventData& eventData);
  static bool alreadySelecting();

  static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
  // Only the canvases' part of the hit test.
  static std::vector<RaycastResult> RaycastCanvases(Vector2 screenPosition);
  // The object on top at a screen point, or null.
  static GameObject* ObjectAt(Vector2 screenPosition);

  // The pointer is pressed over a UI object.
  static bool IsPointerOverGameObject();
  // The pressed pointer's data, or null while nothing is pressed.
  static PointerEventData* currentPointer();

  static void Reset();
};

}  // namespace engine::ui
