/*
 * Gives objects their id and life token and routes destruction through two virtual hooks: Destroy
 * queues through RequestDestroy, or goes straight to the world when delayed, and DestroyImmediate
 * runs DestroyNow on the spot. Null and expired objects are ignored.
 */
#include "platform/engine/objects/Object.h"

#include <atomic>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/World.h"

namespace engine {
namespace {
std::atomic<int> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId++), life_(std::make_shared<const int>(0)) {}
Object::~Object() = default;

void Object::RequestDestroy() { World::Get().RequestDestroy(this, 0); }
// Only the token expires here; the memory stays with the object's owner.
void Object::DestroyNow() { Expire(); }

void Object::Destroy(Object* object, float delaySeconds) {
  if (!object || !object->IsAlive()) return;
  if (delaySeconds > 0) {
    World::Get().RequestDestroy(object, delaySeconds);
    return;
  }
  object->RequestDestroy();
}

void Object::DestroyImmediate(Object* object) {
  if (!object || !object->IsAlive()) return;
  object->DestroyNow();
}

void Object::DontDestroyOnLoad(Object* object) {
  if (!object || !object->IsAlive()) return;
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go)
    if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
  if (go) World::Get().DontDestroyOnLoad(go);
}

}  // namespace engine
