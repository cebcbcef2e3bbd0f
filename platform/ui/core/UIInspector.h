#pragma once
// Reading the UI as the player would see it, for the terminal front end and
// tests: what is shown (active, under enabled canvases, not faded out by
// canvas groups, not scaled to nothing) and in which order it is drawn.
#include <vector>

#include "platform/engine/objects/GameObject.h"

namespace engine::ui {

class Canvas;

class UIInspector {
 public:
  // The alpha of the canvas groups from `object` up.
  static float GroupAlpha(const GameObject* object);
  static bool IsVisible(const GameObject* object);
  // The active objects of a canvas, in the order they are drawn.
  static std::vector<GameObject*> DrawOrder(const Canvas* canvas);
};

}  // namespace engine::ui
