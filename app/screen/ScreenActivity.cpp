/*
 * Decides whether the screen is still changing by asking the scene manager, the window managers,
 * the windows and the running tweens, and keeps no state of its own. Tweens count through the
 * window their target lies in, which is found by walking up the transforms.
 */
#include "app/screen/ScreenActivity.h"

#include "app/screen/ScreenWalker.h"
#include "framework/ui/window/UIWindow.h"
#include "framework/ui/window/WindowsManager.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/World.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/tween/Tweens.h"

namespace App {
namespace {

using GameCore::UI::WindowSystem::UIWindow;
using GameCore::UI::WindowSystem::WindowsManager;

// A tween may target an object or one of its components; anything else, null included, gives null.
const engine::GameObject* ObjectOf(const engine::Object* target) {
  if (auto* go = dynamic_cast<const engine::GameObject*>(target)) return go;
  if (auto* component = dynamic_cast<const engine::Component*>(target)) return component->gameObject();
  return nullptr;
}

}  // namespace

// The search starts at `object` itself, and a disabled window on the way is passed over in favour
// of one further out.
const UIWindow* ScreenActivity::WindowOf(const engine::GameObject* object) {
  for (const engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
    if (auto* window = t->gameObject()->GetComponent<UIWindow>(); window && window->isActiveAndEnabled())
      return window;
  return nullptr;
}

// Narrower than Busy: a tween on something inside the window does not count, only one on the
// window or its transform.
bool ScreenActivity::IsAppearing(const engine::GameObject* object) {
  const UIWindow* window = WindowOf(object);
  // A window that has not started yet pops in from its next frame on.
  return window && (!window->hasStarted() || engine::Tweens::IsTweening(window) ||
                    engine::Tweens::IsTweening(window->transform()));
}

// The first reason found is returned, so a loading scene hides whatever its windows are doing.
std::string ScreenActivity::Busy() {
  if (engine::SceneManager::IsLoading()) return "a scene is loading";
  for (engine::GameObject* root : engine::World::Get().AllRoots())
    for (const WindowsManager* manager : root->GetComponentsInChildren<WindowsManager>())
      if (const std::string key = manager->LoadingKey(); !key.empty()) return "the window '" + key + "' is loading";
  for (engine::GameObject* root : engine::World::Get().AllRoots())
    for (const UIWindow* window : root->GetComponentsInChildren<UIWindow>())
      if (window->isActiveAndEnabled() && !window->hasStarted())
        return "the window '" + ScreenWalker::CleanName(window->gameObject()->name()) + "' is opening";
  for (const engine::Object* target : engine::Tweens::EndingTargets()) {
    const engine::GameObject* go = ObjectOf(target);
    // Targets that are inactive or belong to no object cannot be seen moving, so they must not
    // hold up the wait.
    if (!go || !go->activeInHierarchy()) continue;
    if (const UIWindow* window = WindowOf(go))
      return "the window '" + ScreenWalker::CleanName(window->gameObject()->name()) +
             (go == window->gameObject() ? "' is appearing or closing" : "' is animating");
  }
  return {};
}

}  // namespace App
