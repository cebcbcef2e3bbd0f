#pragma once
// A small scene for the front end's tests: a title, a button counting taps
// into a text and a bar, and a button opening a panel on a canvas of its own
// above the first.
#include <string>

namespace App {

class DemoScene {
 public:
  static constexpr const char* SceneName = "Demo";

  static void Register();
  // Builds the scene's objects in the active scene.
  static void Build();
};

}  // namespace App
