/*
 * Answers questions about a scene from its number alone, by asking the World; number 0 never
 * counts as loaded.
 */
#include "platform/engine/scene/Scene.h"

#include "platform/engine/objects/World.h"

namespace engine {

bool Scene::isLoaded() const { return handle_ != 0 && World::Get().IsSceneLoaded(handle_); }
std::vector<GameObject*> Scene::GetRootGameObjects() const { return World::Get().Roots(handle_); }

}  // namespace engine
