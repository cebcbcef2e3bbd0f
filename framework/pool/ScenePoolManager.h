/*
 * Wraps a PoolManager keyed by group name and adds creation on demand. PopOrCreate finds the list
 * entry for a key, tries the pool under that key and otherwise copies the template's prefab;
 * objects come back through Push. The pool is built in Awake, so the forwarding methods must not
 * be called earlier.
 */
#pragma once
// The scene pool: one pool of reusable scene objects for the whole run, filled
// at start from the pre-pool list, making new copies of a template when a
// group has none to give. Registered in the manager registry; survives scene
// loads.
#include <memory>
#include <string>

#include "framework/pool/PoolManager.h"
#include "framework/pool/PrePoolObject.h"
#include "framework/pool/ScenePoolObject.h"
#include "framework/registry/IGameManager.h"
#include "platform/engine/objects/Behaviour.h"

namespace GameCore::Pool {

class ScenePoolManager : public engine::Behaviour, public virtual IGameManager {
 public:
  std::shared_ptr<PrePoolContainer> prePoolContainer;
  // Read once in Awake; later changes go through Container().SetMaxInstances. It limits group
  // keys, not objects: at 128, a push with 126 keys listed passes (127 < 128), while one with 127
  // listed is refused.
  int maxInstanceCount = 128;

  virtual bool CanPush() const { return _poolManager->CanPush(); }
  // Also true when the pool already holds the object. After false the caller should not use the
  // object again, since the default FailedPush destroys it.
  virtual bool Push(const std::string& groupKey, ScenePoolObject* poolObject) {
    return _poolManager->Push(groupKey, poolObject);
  }
  template <class T>
  T* PopOrCreate(const std::string& key);
  template <class T>
  T* PopOrCreate(const PrePoolObject& entry, engine::Vector3 position, engine::Quaternion rotation);
  virtual ScenePoolObject* Pop(const std::string& groupKey) { return _poolManager->Pop<ScenePoolObject>(groupKey); }
  // Looks up exactly class T, whereas the overload taking a key also accepts classes derived from
  // T.
  template <class T>
  T* Pop() { return _poolManager->Pop<T>(); }
  template <class T>
  T* Pop(typename PoolManager<std::string, ScenePoolObject>::template Compare<T> comparer) {
    return _poolManager->Pop<T>(std::move(comparer));
  }
  template <class T>
  T* Pop(const std::string& groupKey) { return _poolManager->Pop<T>(groupKey); }
  virtual bool Contains(const std::string& groupKey) const { return _poolManager->Contains(groupKey); }
  // Pooled scene objects are forgotten, not destroyed.
  virtual void Clear() { _poolManager->Clear(); }
  // A copy of the template's object at the top of the scene, named like it.
  template <class T>
  T* CreateObject(T* templateComponent, engine::Vector3 position, engine::Quaternion rotation);

  PoolManager<std::string, ScenePoolObject>& Container() { return *_poolManager; }

 protected:
  void Awake() override;

 private:
  engine::GameObject* BuildCopy(const engine::Prefab* prefab, engine::Transform* parent);
  const PrePoolObject* FindEntry(const std::string& key) const;

  std::unique_ptr<PoolManager<std::string, ScenePoolObject>> _poolManager;
  engine::GameObject* templates_ = nullptr;
};

template <class T>
T* ScenePoolManager::PopOrCreate(const std::string& key) {
  const PrePoolObject* entry = FindEntry(key);
  if (!entry) return nullptr;
  // A reused object is moved to the origin too, unrotated, rather than keeping its last place.
  return PopOrCreate<T>(*entry, engine::Vector3::zero(), engine::Quaternion::identity());
}

template <class T>
T* ScenePoolManager::PopOrCreate(const PrePoolObject& entry, engine::Vector3 position, engine::Quaternion rotation) {
  T* pooled = Pop<T>(entry.PoolKey());
  // A new copy does not pass through the pool, so Create is not called on it. Without a T on the
  // template the result is null.
  if (!pooled) return CreateObject<T>(entry.template Component<T>(), position, rotation);
  // Pop has already called Create, so code that runs on activation still sees the old position.
  pooled->SetTransform(position, rotation);
  return pooled;
}

template <class T>
T* ScenePoolManager::CreateObject(T* templateComponent, engine::Vector3 position, engine::Quaternion rotation) {
  if (!templateComponent) return nullptr;
  engine::GameObject* copy = BuildCopy(templateComponent->sourcePrefab, nullptr);
  if (!copy) return nullptr;
  // With the default Group() the name is the key, so a later Push files the copy under its
  // template's group.
  copy->SetName(templateComponent->gameObject()->name());
  copy->transform()->SetPositionAndRotation(position, rotation);
  return copy->template GetComponent<T>();
}

}  // namespace GameCore::Pool
