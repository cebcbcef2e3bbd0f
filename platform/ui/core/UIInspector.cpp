/*
 * Decides whether an object shows by climbing from it to the root, and lists a canvas's drawing
 * order by descending from the canvas, parents before their children.
 */
#include "platform/ui/core/UIInspector.h"

#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasGroup.h"

namespace engine::ui {
namespace {

void Collect(GameObject* go, std::vector<GameObject*>& out, const Canvas* root) {
  if (!go->activeInHierarchy()) return;
  // The canvas being listed is exempt, so it can be inspected while disabled; a disabled canvas
  // nested in it drops out with its whole subtree.
  if (auto* c = go->GetComponent<Canvas>(); c && c != root && !c->enabled()) return;
  out.push_back(go);
  for (Transform* child : go->transform()->children()) Collect(child->gameObject(), out, root);
}

}  // namespace

float UIInspector::GroupAlpha(const GameObject* object) { return CanvasGroup::EffectiveAlpha(object); }

bool UIInspector::IsVisible(const GameObject* object) {
  if (!object || !object->IsAlive() || !object->activeInHierarchy()) return false;
  for (const Transform* t = object->transform(); t; t = t->parent()) {
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && !c->enabled()) return false;
    const Vector3 s = t->localScale();
    // A zero on either axis at any ancestor flattens the object; z is ignored.
    if (s.x == 0 || s.y == 0) return false;
  }
  return GroupAlpha(object) > 0;
}

std::vector<GameObject*> UIInspector::DrawOrder(const Canvas* canvas) {
  std::vector<GameObject*> out;
  if (canvas && canvas->gameObject()) Collect(canvas->gameObject(), out, canvas);
  return out;
}

}  // namespace engine::ui
