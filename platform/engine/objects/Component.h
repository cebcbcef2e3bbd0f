#pragma once
// A part of a game object. Components other than behaviours (the transform,
// plain data components) have no lifecycle hooks.
#include <string>
#include <vector>

#include "platform/engine/objects/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  // A component's name is its game object's name.
  const std::string& name() const override;
  void SetName(std::string name) override;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

 protected:
  Component() = default;
  void DestroyNow() override;
  void RequestDestroy() override;

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
};

}  // namespace engine
