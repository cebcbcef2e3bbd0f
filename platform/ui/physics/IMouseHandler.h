#pragma once
// Mouse-style notifications for a component on an object with a 2D
// collider: a press over the collider (seen through the main camera),
// every frame it stays pressed, its release, and the release over the same
// collider (a click). Interface elements on top do not stop them, as in the
// usual engine.
namespace engine::ui {

class IMouseHandler {
 public:
  virtual ~IMouseHandler() = default;
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseUpAsButton() {}
};

}  // namespace engine::ui
