/*
 * Holds one pointer's state for polling. BeginFrame clears the one-frame flags, after which the On
 * methods record that frame's input; held and position last across frames.
 */
#include "platform/ui/events/Input.h"

#include "platform/engine/core/Exceptions.h"

namespace engine::ui {
namespace {

struct State {
  bool held = false;
  bool down = false;
  bool up = false;
  bool moved = false;
  bool back = false;
  Vector2 position;
  Vector2 frameStart;
  Vector2 scroll;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

bool Input::GetMouseButton(int button) { return button == 0 && S().held; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().down; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().up; }
Vector3 Input::mousePosition() { return {S().position.x, S().position.y, 0}; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

// The frame of the release still counts as a touch, so that its Ended phase can be read.
int Input::touchCount() { return S().held || S().up ? 1 : 0; }

bool Input::GetBackButtonDown() { return S().back; }

void Input::OnBackButton() { S().back = true; }

Touch Input::GetTouch(int index) {
  if (index != 0 || touchCount() == 0) throw ArgumentOutOfRangeException("index");
  Touch t;
  t.position = S().position;
  t.deltaPosition = S().position - S().frameStart;
  // The first match wins: a press and release within one frame reads as Began.
  if (S().down) t.phase = TouchPhase::Began;
  else if (S().up) t.phase = TouchPhase::Ended;
  else if (S().moved) t.phase = TouchPhase::Moved;
  else t.phase = TouchPhase::Stationary;
  return t;
}

void Input::BeginFrame() {
  State& s = S();
  s.down = s.up = s.moved = s.back = false;
  // Touch movement is measured from here, so it covers the whole frame however many moves arrive.
  s.frameStart = s.position;
  s.scroll = Vector2();
}

void Input::OnPress(Vector2 position) {
  S().held = true;
  S().down = true;
  S().position = position;
  // Keeps the jump from the previous position out of the delta: a press far from the last release
  // starts with a delta of zero.
  S().frameStart = position;
}

void Input::OnMove(Vector2 position) {
  if (!(position == S().position)) S().moved = true;
  S().position = position;
}

void Input::OnRelease() {
  S().held = false;
  S().up = true;
}

// Adds up within a frame: two deltas of (0, 1) read as (0, 2).
void Input::OnScroll(Vector2 delta) { S().scroll = S().scroll + delta; }

void Input::Reset() { S() = State(); }

}  // namespace engine::ui
