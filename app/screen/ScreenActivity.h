#pragma once
// Whether the screen is at rest, for the front end's waits: no scene is
// loading, no window is still loading, and nothing inside a window moves on
// its way to rest (a window popping in or out, its backdrop fading, a card
// flying into place). Movement that never ends (a pulsing light) and the
// scene behind the windows do not count.
#include <string>

#include "platform/engine/objects/GameObject.h"

namespace GameCore::UI::WindowSystem {
class UIWindow;
}

namespace App {

class ScreenActivity {
 public:
  // What keeps the screen from rest ("the window 'ShopWindow' is opening");
  // empty when it is at rest.
  static std::string Busy();
  // The innermost shown window that holds `object`, or null.
  static const GameCore::UI::WindowSystem::UIWindow* WindowOf(const engine::GameObject* object);
  // Whether that window is still to start or popping in or out (its own
  // scale animation runs).
  static bool IsAppearing(const engine::GameObject* object);
};

}  // namespace App
