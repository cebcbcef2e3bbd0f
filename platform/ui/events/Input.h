#pragma once
// The pointer as game code polls it during a frame: held, pressed or
// released this frame, where it is, and the same as a touch. The finger is
// reported as mouse button 0 and as touch 0.
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace engine::ui {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  static Vector2 mouseScrollDelta();
  static int touchCount();
  // The phone's Back button (Escape on a keyboard) was pressed this frame.
  static bool GetBackButtonDown();
  // The touch at `index` (only 0 exists while touching).
  static Touch GetTouch(int index);

  // Kept by the input module.
  static void BeginFrame();
  static void OnPress(Vector2 position);
  static void OnMove(Vector2 position);
  static void OnRelease();
  static void OnScroll(Vector2 delta);
  static void OnBackButton();
  static void Reset();
};

}  // namespace engine::ui
