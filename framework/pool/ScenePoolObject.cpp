/*
 * Default reactions of a scene object to entering, leaving or being refused by the pool, expressed
 * through its game object's active state.
 */
#include "framework/pool/ScenePoolObject.h"

#include "framework/pool/ScenePoolManager.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/objects/GameObject.h"

namespace GameCore::Pool {

void ScenePoolObject::Create() { gameObject()->SetActive(true); }

void ScenePoolObject::OnPush() {
  gameObject()->SetActive(false);
  // Raised before the pool lists the object, so a handler cannot pop it yet.
  OnPushEvent.Invoke();
}

void ScenePoolObject::FailedPush() {
  engine::Log::Info("FailedPush");
  // Destroys the whole game object, not just this component.
  engine::Object::Destroy(gameObject());
}

void ScenePoolObject::Push() {
  if (ScenePoolManager* pool = _poolManager.Value()) pool->Push(Group(), this);
}

void ScenePoolObject::SetTransform(engine::Vector3 position, engine::Quaternion rotation) {
  MyTransform()->SetPositionAndRotation(position, rotation);
}

engine::Transform* ScenePoolObject::MyTransform() {
  if (!_myTransform) _myTransform = transform();
  return _myTransform;
}

}  // namespace GameCore::Pool
