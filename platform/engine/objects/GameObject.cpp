/*
 * Hands creation, activation and destruction of game objects to the World, which keeps the
 * hierarchy and runs the hooks, and does the ownership of components and the search by name or
 * path here. Attach sets the back pointer and takes ownership before it tells the world, because
 * the world may run Awake and OnEnable inside that call and they need both.
 */
#include "platform/engine/objects/GameObject.h"

#include <algorithm>

#include "platform/engine/objects/Transform.h"
#include "platform/engine/objects/World.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return CreateInternal(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateInternal(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
  return World::Get().Create(std::move(name), parent, std::move(transform));
}

GameObject::~GameObject() = default;

Scene GameObject::scene() const { return World::Get().SceneByHandle(sceneHandle_); }

void GameObject::SetActive(bool active) { World::Get().SetActive(this, active); }

void GameObject::Attach(std::unique_ptr<Component> component, Hooks hooks) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  World::Get().OnComponentAttached(raw, hooks.update, hooks.lateUpdate);
}

void GameObject::DetachComponent(Component* component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const auto& c) { return c.get() == component; });
  // Erasing the owning pointer deletes the component, so the caller's pointer dangles from here
  // on.
  if (it != components_.end()) components_.erase(it);
}

void GameObject::RequestDestroy() { World::Get().RequestDestroy(this, 0); }
void GameObject::DestroyNow() { World::Get().DestroyGameObjectNow(this); }

GameObject* GameObject::Find(std::string_view nameOrPath) {
  const bool anchored = !nameOrPath.empty() && nameOrPath.front() == '/';
  if (anchored) nameOrPath.remove_prefix(1);
  const size_t slash = nameOrPath.find('/');
  const std::string_view first = nameOrPath.substr(0, slash);
  // "/Canvas/Panel/Button" gives first "Canvas" and rest "Panel/Button"; "/Canvas" leaves rest
  // empty, which means the root itself.
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
  // A plain name matches any active object; a path starts at a root.
  std::vector<GameObject*> stack = World::Get().AllRoots();
  if (slash == std::string_view::npos && !anchored) {
    // Children are appended while the loop runs, so the search is breadth first and the shallowest
    // active match wins.
    for (size_t i = 0; i < stack.size(); ++i) {
      GameObject* go = stack[i];
      if (go->activeInHierarchy() && go->name() == first) return go;
      for (Transform* child : go->transform()->children()) stack.push_back(child->gameObject());
    }
    return nullptr;
  }
  // Roots can share a name, so a missing or inactive match moves on to the next root.
  for (GameObject* root : stack) {
    if (root->name() != first) continue;
    Transform* t = rest.empty() ? root->transform() : root->transform()->Find(rest);
    if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
  }
  return nullptr;
}

}  // namespace engine
