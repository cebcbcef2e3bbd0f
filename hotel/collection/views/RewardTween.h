#pragma once
// The fly-in of a reward card: the card's visual (`anchor`) starts small at
// `startPosition`, flies and scales to its place in the strip (`layoutTarget`)
// with a punch, and its canvases fade in; at the end the card moves under
// its place.
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/RectTransform.h"

namespace UI::Puzzles {

class RewardTween : public engine::Behaviour {
 public:
  float overshoot = 0.5f;
  float startDuration = 0.25f;
  float endDuration = 0.75f;
  engine::Ref<engine::ui::RectTransform> anchor;
  engine::Vector3 startPosition{0, 0, 0};
  std::vector<engine::Ref<engine::ui::CanvasGroup>> canvasesToHide;
  engine::Ref<engine::ui::RectTransform> layoutTarget;

  void Init();
  engine::Sequence FlyToParent();
  engine::Sequence FlyTransform();
  engine::Sequence FlyScale();
  engine::Sequence ShowCanvas();
  // Writes the colour's alpha to every canvas of canvasesToHide.
  void SetColor(engine::Color color);
};

}  // namespace UI::Puzzles
