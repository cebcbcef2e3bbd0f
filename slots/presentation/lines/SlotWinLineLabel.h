#pragma once
// The amount of a win line: "$" and the chips, placed at one of three row
// positions, faded with the line.
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Text.h"

namespace Tavrin::MiniGames::Slots {

class SlotWinLineLabel : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::RectTransform> _rectTransform;
  std::vector<engine::Ref<engine::ui::RectTransform>> _points;  // by row
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  engine::Ref<engine::ui::Text> _label;

  // "${0}" with the value as MoneyFormatter::ConvertValueToN1Format writes it.
  void SetValue(int value);
  // Moves the label to the row's position; a row without one is ignored.
  void SetPointByIndex(int pointIdx);
  void SetFade(float value);
  float Fade() const;
  const std::string& Text() const;

  // A label under `parent` with three row positions, at alpha 0.
  static SlotWinLineLabel* Create(engine::Transform* parent);
};

}  // namespace Tavrin::MiniGames::Slots
