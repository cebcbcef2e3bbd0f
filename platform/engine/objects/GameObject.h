#pragma once
// A node of the scene: a name, an active flag, a transform placing it in the
// hierarchy, and the components it owns.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/scene/Scene.h"

namespace engine {

class Transform;
class Behaviour;

class GameObject final : public Object {
 public:
  // A new active object with a plain transform, at the root of the active
  // scene or under `parent`.
  static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);
  // The same with a transform of a derived class (a UI rectangle).
  template <class TTransform>
  static GameObject* CreateWith(std::string name, Transform* parent = nullptr);

  Transform* transform() const { return transform_; }
  Scene scene() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  std::string tag = "Untagged";
  int layer = 0;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component), HooksOf<T>());
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive() && !c->IsBeingDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsBeingDestroyed()) out.push_back(t);
    return out;
  }
  // Depth first from this object; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  T* GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // An active object by name, or by path from a root ("Canvas/Panel/Button";
  // a leading "/" anchors at a root).
  static GameObject* Find(std::string_view nameOrPath);

  ~GameObject() override;

 protected:
  void RequestDestroy() override;
  void DestroyNow() override;

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  GameObject() = default;

  static GameObject* CreateInternal(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
  // Which per-frame hooks a component's class defines: the engine calls only
  // those (a behaviour whose Update is Behaviour's own empty one is skipped).
  struct Hooks {
    bool update = true;
    bool lateUpdate = true;
  };
  // The hooks T defines: those it does not inherit, empty, from Behaviour. A
  // hook T declares where it cannot be seen from here counts as defined.
  template <class T>
  static constexpr Hooks HooksOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
      return Hooks{false, false};
    } else {
      using Empty = void (Behaviour::*)();
      Hooks hooks;
      if constexpr (requires { &T::Update; }) hooks.update = !std::is_same_v<decltype(&T::Update), Empty>;
      if constexpr (requires { &T::LateUpdate; })
        hooks.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), Empty>;
      return hooks;
    }
  }
  void Attach(std::unique_ptr<Component> component, Hooks hooks);
  void DetachComponent(Component* component);
  void UpdateActiveInHierarchy();

  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  int sceneHandle_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
};

}  // namespace engine

#include "platform/engine/objects/Transform.h"

namespace engine {

template <class TTransform>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
  static_assert(std::is_base_of_v<Transform, TTransform>);
  return CreateInternal(std::move(name), parent, std::make_unique<TTransform>());
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children())
    if (T* t = child->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_->children())
    for (T* t : child->gameObject()->template GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* go = this; go; go = go->transform_->parent() ? go->transform_->parent()->gameObject() : nullptr) {
    if (!includeInactive && !go->activeInHierarchy_) continue;
    if (T* t = go->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
