#pragma once
// Sends one UI event to the handlers of an object:
//   ExecuteEvents::Execute(target, data, &IDragHandler::OnDrag)
// calls every active handler of that interface on `target`;
// ExecuteHierarchy sends it to the first object from `target` up that has
// one (how a list item passes its drags on to the scroll view above it).
// A handler's exception is logged and the others still run.
#include <exception>
#include <type_traits>
#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"

namespace engine::ui {

class ExecuteEvents {
 public:
  template <class Handler>
  static bool CanHandle(const GameObject* go) {
    if (!go || !go->IsAlive()) return false;
    for (const auto& c : go->components())
      if (dynamic_cast<Handler*>(c.get()) && ShouldSendTo(c.get())) return true;
    return false;
  }

  // The first object from `root` up with an active handler, or null.
  template <class Handler>
  static GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* go = root; go; go = ParentOf(go))
      if (CanHandle<Handler>(go)) return go;
    return nullptr;
  }

  template <class Handler, class Data, class Arg>
    requires std::is_base_of_v<Arg, Data>
  static bool Execute(GameObject* target, Data& data, void (Handler::*method)(Arg&)) {
    if (!target || !target->IsAlive()) return false;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->components())
      if (dynamic_cast<Handler*>(c.get()) && ShouldSendTo(c.get())) handlers.emplace_back(c.get());
    for (auto& ref : handlers) {
      Component* c = ref.get();
      if (!c || !ShouldSendTo(c)) continue;
      try {
        (dynamic_cast<Handler*>(c)->*method)(static_cast<Arg&>(data));
      } catch (const std::exception& e) {
        Log::Exception(e);
      } catch (...) {
        Log::Error("Unknown exception in a UI event handler");
      }
    }
    return !handlers.empty();
  }

  // Sends to the first object from `root` up that handles it; returns that object.
  template <class Handler, class Data, class Arg>
    requires std::is_base_of_v<Arg, Data>
  static GameObject* ExecuteHierarchy(GameObject* root, Data& data, void (Handler::*method)(Arg&)) {
    GameObject* target = GetEventHandler<Handler>(root);
    if (target) Execute(target, data, method);
    return target;
  }

 private:
  static bool ShouldSendTo(const Component* c) {
    if (!c->IsAlive() || c->IsBeingDestroyed()) return false;
    if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
    return true;
  }
  static GameObject* ParentOf(const GameObject* go) {
    Transform* p = go->transform()->parent();
    return p ? p->gameObject() : nullptr;
  }
};

}  // namespace engine::ui
