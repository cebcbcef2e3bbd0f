/*
 * Builds the pool at wake-up in two passes: first one inactive template object per entry, then the
 * requested number of copies, pushed under the template's key. BuildCopy is the common way to make
 * objects here, because it records the prefab that further copies are made from.
 */
#include "framework/pool/ScenePoolManager.h"

#include "framework/registry/ManagersHolder.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/objects/GameObject.h"

namespace GameCore::Pool {

engine::GameObject* ScenePoolManager::BuildCopy(const engine::Prefab* prefab, engine::Transform* parent) {
  engine::GameObject* copy = engine::Instantiate(prefab, parent);
  if (!copy) return nullptr;
  // Includes inactive children; CreateObject later reads sourcePrefab from the template's
  // component.
  for (auto* pooled : copy->GetComponentsInChildren<ScenePoolObject>(true)) pooled->sourcePrefab = prefab;
  return copy;
}

void ScenePoolManager::Awake() {
  ManagersHolder::AddManager(this);
  // Must exist before the pushes below.
  _poolManager = std::make_unique<PoolManager<std::string, ScenePoolObject>>(maxInstanceCount);
  if (prePoolContainer) {
    // Each template's own object, kept inactive so that it never wakes.
    templates_ = engine::GameObject::Create("Templates", transform());
    templates_->SetActive(false);
    for (auto& entry : prePoolContainer->GetPrePoolObjects()) {
      if (!entry.templateObject && entry.prefab) {
        entry.templateObject = BuildCopy(entry.prefab, templates_->transform());
        // Group() defaults to the object's name, so this makes the prefab's name the default key.
        if (entry.templateObject) entry.templateObject->SetName(entry.prefab->name());
      }
    }
    for (const auto& entry : prePoolContainer->GetPrePoolObjects()) {
      const std::string key = entry.PoolKey();
      for (int i = 0; i < entry.prePoolCount; ++i) {
        engine::GameObject* copy = BuildCopy(entry.prefab, transform());
        if (!copy) break;
        // Push deactivates an accepted copy, while a refused one gets FailedPush, which by default
        // destroys it.
        if (auto* pooled = copy->GetComponent<ScenePoolObject>()) Push(key, pooled);
      }
    }
  }
  engine::Object::DontDestroyOnLoad(gameObject());
}

// The first entry with the key wins; the warning also appears when there is no list at all.
const PrePoolObject* ScenePoolManager::FindEntry(const std::string& key) const {
  if (prePoolContainer)
    for (const auto& entry : prePoolContainer->prePoolObjects)
      if (entry.PoolKey() == key) return &entry;
  engine::Log::Warning("Pre-pool list holds no template with the key " + key);
  return nullptr;
}

}  // namespace GameCore::Pool
