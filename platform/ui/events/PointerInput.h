#pragma once
// Drives the pointer from tests and the terminal front end. Every primitive
// queues its input and runs one frame (Engine::Step), in which the input is
// handled before the behaviours' updates; called during a frame it only
// queues, for the next frame. Objects are given by path
// (GameObject::Find: "Canvas/Window/OkButton") or directly, and are touched
// at the centre of their rectangle or collider as seen on the screen.
//
// Tap: press, one frame, release. Hold: press, `seconds` of frames, release.
// Drag: press, then moves along `delta` (screen pixels) spread over
// `seconds` of frames (at least one move), then release.
// The object-based forms return whether the object exists and, at its
// centre, is the one on top (or contains it); a covered object is still
// touched there, as a finger would, and yields false.
#include <optional>
#include <string_view>

#include "platform/engine/math/Vector2.h"
#include "platform/engine/objects/GameObject.h"

namespace engine::ui {

class PointerInput {
 public:
  static void Press(Vector2 screen);
  static void Move(Vector2 screen);
  static void Release();
  static void Scroll(Vector2 screen, Vector2 delta);

  static void Tap(Vector2 screen);
  static bool Tap(std::string_view path);
  static bool Tap(const GameObject* object);
  static void Hold(Vector2 screen, float seconds);
  static bool Hold(std::string_view path, float seconds);
  static bool Hold(const GameObject* object, float seconds);
  static void Drag(Vector2 from, Vector2 delta, float seconds = 0.2f);
  static bool Drag(std::string_view path, Vector2 delta, float seconds = 0.2f);
  static bool Drag(const GameObject* object, Vector2 delta, float seconds = 0.2f);

  // The screen point of an object's centre: its rectangle through its
  // canvas, its collider or its position through the main camera.
  static std::optional<Vector2> ScreenPointOf(const GameObject* object);
  // Whether `object` or one of its children is on top at its centre.
  static bool IsReachable(const GameObject* object);

  static bool isPressed();
  static Vector2 position();
};

}  // namespace engine::ui
