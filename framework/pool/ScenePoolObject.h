#pragma once
// Base of every pooled scene object. Its group is its name unless a derived
// class says otherwise; taking it out activates it, putting it in deactivates
// it and raises OnPushEvent, a refused push destroys it.
#include <string>

#include "framework/pool/IPoolObject.h"
#include "framework/registry/GameManagerReference.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/resources/Resources.h"

namespace GameCore::Pool {

class ScenePoolManager;

class ScenePoolObject : public engine::Behaviour, public IPoolObject<std::string> {
 public:
  std::string Group() const override { return name(); }
  void Create() override;
  void OnPush() override;
  void FailedPush() override;

  // Back into the registered scene pool; nothing when there is none.
  void Push();
  void SetTransform(engine::Vector3 position, engine::Quaternion rotation);
  engine::Transform* MyTransform();

  engine::Event<> OnPushEvent;

  // The template this object was made from, for making more copies of it.
  const engine::Prefab* sourcePrefab = nullptr;

 private:
  engine::Transform* _myTransform = nullptr;
  GameManagerReference<ScenePoolManager> _poolManager;
};

}  // namespace GameCore::Pool
