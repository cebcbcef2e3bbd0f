#pragma once
// A small scene the front end starts while the game's own start-up is not in
// the build: a title, a button counting taps into a text and a bar, and a
// button opening a panel on a canvas of its own above the first.
#include <string>

namespace App {

class DemoScene {
 public:
  static constexpr const char* SceneName = "Main";

  // Registers the scene as "Main" unless a scene of that name exists.
  static void RegisterUnlessTaken();
  // Builds the scene's objects in the active scene.
  static void Build();
};

}  // namespace App
