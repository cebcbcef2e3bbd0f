/*
 * Works out how opaque an object is and whether it takes input by walking up its ancestors and
 * combining the enabled groups met on the way. The three queries share one walk and store no
 * result, so they follow the present hierarchy. A changed interactable or ignore-parents switch is
 * pushed to the selectables below instead.
 */
#include "platform/ui/core/CanvasGroup.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/controls/Selectable.h"

namespace engine::ui {
namespace {

// The callback returns false to end the walk early. A null object visits nothing, leaving a query
// at its starting value: alpha 1, or true.
template <class F>
void ForEachGroup(const GameObject* object, F&& f) {
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (const auto& c : t->gameObject()->components()) {
      auto* g = dynamic_cast<CanvasGroup*>(c.get());
      if (!g || !g->enabled() || c->IsBeingDestroyed()) continue;
      if (!f(g)) return;
      // Acted on after the object's remaining components, so a second group on the same object
      // still counts.
      stop = stop || g->ignoreParentGroups();
    }
    if (stop) return;
  }
}

}  // namespace

void CanvasGroup::SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }

void CanvasGroup::SetInteractable(bool v) {
  if (interactable_ == v) return;
  interactable_ = v;
  NotifyChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool v) {
  if (ignoreParentGroups_ == v) return;
  ignoreParentGroups_ = v;
  NotifyChanged();
}

void CanvasGroup::NotifyChanged() {
  if (!gameObject()) return;
  for (Selectable* s : gameObject()->GetComponentsInChildren<Selectable>()) s->OnCanvasGroupChanged();
}

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
  float alpha = 1;
  ForEachGroup(object, [&](CanvasGroup* g) {
    alpha *= g->alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  bool allowed = true;
  ForEachGroup(object, [&](CanvasGroup* g) {
    if (!g->interactable()) allowed = false;
    return allowed;
  });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
  bool allowed = true;
  ForEachGroup(object, [&](CanvasGroup* g) {
    if (!g->blocksRaycasts()) allowed = false;
    return allowed;
  });
  return allowed;
}

}  // namespace engine::ui
