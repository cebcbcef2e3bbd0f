#pragma once
// One entry of the pre-pool list: a template that carries a pooled component,
// and how many copies to make when the pool starts.
#include <string>

#include "framework/pool/ScenePoolObject.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"

namespace GameCore::Pool {

struct PrePoolObject {
  const engine::Prefab* prefab = nullptr;
  int prePoolCount = 0;
  // The template's own scene object, built inactive by the pool manager.
  engine::GameObject* templateObject = nullptr;

  std::string PoolKey() const {
    auto* pooled = Component<ScenePoolObject>();
    return pooled ? pooled->Group() : std::string();
  }
  template <class T>
  T* Component() const {
    return templateObject ? templateObject->GetComponent<T>() : nullptr;
  }
};

// The editor's list of pre-pool entries.
struct PrePoolContainer {
  std::vector<PrePoolObject> prePoolObjects;
  std::vector<PrePoolObject>& GetPrePoolObjects() { return prePoolObjects; }
};

}  // namespace GameCore::Pool
