/*
 * Works out material, canvas, alpha and visibility on request. Canvases are found by climbing the
 * parents on each call with nothing cached, so reparenting or toggling one takes effect at once.
 */
#include "platform/ui/graphics/Graphic.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/layout/LayoutRebuilder.h"

namespace engine::ui {

const std::string& Graphic::material() const {
  // Static because the method returns a reference, which must outlive the call.
  static const std::string defaultMaterial = DefaultMaterial;
  return material_.empty() ? defaultMaterial : material_;
}

Canvas* Graphic::canvas() const {
  for (Transform* t = transform(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

float Graphic::effectiveAlpha() const { return color_.a * CanvasGroup::EffectiveAlpha(gameObject()); }

bool Graphic::IsDrawn() const {
  if (!isActiveAndEnabled()) return false;
  bool underCanvas = false;
  for (Transform* t = transform(); t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (auto* canvas = dynamic_cast<Canvas*>(c.get())) {
        // Stricter than canvas(), which skips a disabled canvas and takes the next one above: here
        // one disabled canvas anywhere above hides the graphic.
        if (!canvas->enabled()) return false;
        underCanvas = true;
      }
  return underCanvas;
}

void Graphic::SetLayoutDirty() {
  // Changes made during a rebuild do not ask for another one.
  if (LayoutRebuilder::IsRebuilding() || !gameObject()) return;
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

}  // namespace engine::ui
