/*
 * Forwards each scene call to the World, which holds the registered builders, the active scene and
 * both events, so no state is kept here.
 */
#include "platform/engine/scene/SceneManager.h"

#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/World.h"

namespace engine {

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
  World::Get().RegisterScene(name, std::move(builder));
}
bool SceneManager::HasScene(const std::string& name) { return World::Get().HasScene(name); }
// Whether a frame is running is read at the moment of the call and decides between a deferred and
// an immediate load.
void SceneManager::LoadScene(const std::string& name) { World::Get().RequestSceneLoad(name, Engine::InFrame()); }
Scene SceneManager::GetActiveScene() { return World::Get().ActiveScene(); }
bool SceneManager::IsLoading() { return World::Get().IsSceneLoadPending(); }
Event<Scene, Scene>& SceneManager::activeSceneChanged() { return World::Get().activeSceneChanged; }
Event<Scene>& SceneManager::sceneLoaded() { return World::Get().sceneLoaded; }

}  // namespace engine
