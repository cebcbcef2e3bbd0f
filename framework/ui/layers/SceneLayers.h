#pragma once
// The named layers of a scene's overlay canvas in one fixed order, bottom
// first: "Hud", "Windows", "ConnectionUI" (the waiting ring of server
// requests), "Popups", "Toasts" and "Debug" (the testers' debug button).
// Each is a child of the canvas that fills it; all of them are made together
// on first use, in that order, whatever builds on them first. So what a
// layer holds is drawn over every lower layer and takes touches before it,
// and a full-screen blocker on one layer stops touches only below it.
//
// The hotel itself lies beneath every layer: it is a world-space canvas, which
// the camera draws before any overlay canvas.
#include <array>

#include "framework/ui/layers/SceneLayer.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/core/RectTransform.h"

namespace GameCore::UI {

class SceneLayers : public engine::Behaviour {
 public:
  static constexpr std::array<SceneLayer, 6> Order = {SceneLayer::Hud,   SceneLayer::Windows,
                                                       SceneLayer::ConnectionRing, SceneLayer::Popups,
                                                       SceneLayer::Toasts, SceneLayer::Debug};

  // The name of the layer's object.
  static const char* NameOf(SceneLayer layer);
  // The layers of `canvas`, made the first time they are asked for.
  static SceneLayers* Of(engine::ui::RectTransform* canvas);

  engine::ui::RectTransform* Get(SceneLayer layer) const;

 private:
  std::array<engine::Ref<engine::ui::RectTransform>, Order.size()> _layers;
};

}  // namespace GameCore::UI
