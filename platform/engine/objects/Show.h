#pragma once
// Shows or hides what a pointer or weak handle names: a game object, or the
// object of a component. Null and destroyed targets are left alone.
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"

namespace engine {

inline void Show(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
inline void Show(Component* component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}
template <class T>
void Show(const Ref<T>& handle, bool shown) {
  Show(handle.get(), shown);
}

// Whether the target is there and active itself.
inline bool Shown(const GameObject* object) { return object && object->activeSelf(); }
inline bool Shown(const Component* component) { return component && component->gameObject()->activeSelf(); }
template <class T>
bool Shown(const Ref<T>& handle) {
  return Shown(handle.get());
}

}  // namespace engine
