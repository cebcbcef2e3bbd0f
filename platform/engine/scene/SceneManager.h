#pragma once
// Scenes are builder functions registered by name. Loading a scene replaces
// the active one at the end of the frame: every object of the old scene is
// destroyed (except those kept with DontDestroyOnLoad), the builder creates
// the new scene's objects, which wake, and the change is announced.
#include <functional>
#include <string>

#include "platform/engine/core/Event.h"
#include "platform/engine/scene/Scene.h"

namespace engine {

class SceneManager {
 public:
  using Builder = std::function<void()>;

  static void RegisterScene(const std::string& name, Builder builder);
  static bool HasScene(const std::string& name);
  // Loads at the end of the current frame (at once when no frame is running).
  static void LoadScene(const std::string& name);
  static Scene GetActiveScene();
  static bool IsLoading();

  // (previous active scene, new active scene)
  static Event<Scene, Scene>& activeSceneChanged();
  static Event<Scene>& sceneLoaded();
};

}  // namespace engine
