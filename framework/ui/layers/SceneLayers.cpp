/*
 * Creates the stacked child rectangles of a canvas and finds them again. The first Of call on a
 * canvas adds the component and makes the rectangles; later calls return that same component. Get
 * then looks a layer up by its enum value.
 */
#include "framework/ui/layers/SceneLayers.h"

#include "framework/ui/windows/WindowTemplate.h"
#include "platform/engine/objects/GameObject.h"

namespace GameCore::UI {

const char* SceneLayers::NameOf(SceneLayer layer) {
  switch (layer) {
    case SceneLayer::Hud: return "Hud";
    case SceneLayer::Windows: return "Windows";
    case SceneLayer::ConnectionRing: return "ConnectionUI";
    case SceneLayer::Popups: return "Popups";
    case SceneLayer::Toasts: return "Toasts";
    case SceneLayer::Debug: return "Debug";
  }
  return "Layer";
}

SceneLayers* SceneLayers::Of(engine::ui::RectTransform* canvas) {
  if (!canvas) return nullptr;
  if (auto* layers = canvas->gameObject()->GetComponent<SceneLayers>()) return layers;
  auto* layers = canvas->gameObject()->AddComponent<SceneLayers>();
  // Created in Order, which fixes the stacking of the siblings, but stored by enum value, so the
  // values must stay within 0 to 5 without repeats.
  for (SceneLayer layer : Order) {
    engine::ui::RectTransform* rect = engine::ui::RectTransform::Create(NameOf(layer), canvas);
    WindowSystem::WindowTemplate::Stretch(rect);
    layers->_layers[static_cast<size_t>(layer)] = rect;
  }
  return layers;
}

engine::ui::RectTransform* SceneLayers::Get(SceneLayer layer) const {
  // A negative value becomes a huge size_t, so the one range test below rejects it as well.
  const auto index = static_cast<size_t>(layer);
  return index < _layers.size() ? _layers[index].get() : nullptr;
}

}  // namespace GameCore::UI
