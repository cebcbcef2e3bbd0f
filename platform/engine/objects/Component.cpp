/*
 * Forwards a component's name, transform and destruction to its game object or the world; while no
 * game object is attached, the name is the component's own and the transform reads as null.
 */
#include "platform/engine/objects/Component.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/World.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  return gameObject_ ? gameObject_->name() : Object::name();
}

void Component::SetName(std::string name) {
  if (gameObject_) gameObject_->SetName(std::move(name));
  else Object::SetName(std::move(name));
}

void Component::RequestDestroy() { World::Get().RequestDestroy(this, 0); }
void Component::DestroyNow() { World::Get().DestroyComponentNow(this); }

}  // namespace engine
