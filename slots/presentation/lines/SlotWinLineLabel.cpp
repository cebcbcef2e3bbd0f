/*
 * Builds and drives the amount text shown beside a win line. Create puts the label and three empty
 * marker objects under the same parent, and SetPointByIndex later copies a marker's anchored
 * position to the label, so a row change moves only the label. Text and alpha go through
 * references that are checked on each call, so a missing component makes a setter do nothing.
 */
#include "slots/presentation/lines/SlotWinLineLabel.h"

#include "platform/engine/objects/GameObject.h"
#include "slots/model/MoneyFormatter.h"

namespace Tavrin::MiniGames::Slots {

void SlotWinLineLabel::SetValue(int value) {
  if (engine::ui::Text* label = _label.get())
    label->SetText("$" + UI::Utils::MoneyFormatter::ConvertValueToN1Format(value));
}

void SlotWinLineLabel::SetPointByIndex(int pointIdx) {
  if (pointIdx < 0 || pointIdx >= static_cast<int>(_points.size())) return;
  engine::ui::RectTransform* point = _points[pointIdx].get();
  engine::ui::RectTransform* rect = _rectTransform.get();
  if (point && rect) rect->SetAnchoredPosition(point->anchoredPosition());
}

void SlotWinLineLabel::SetFade(float value) {
  if (engine::ui::CanvasGroup* group = _canvasGroup.get()) group->SetAlpha(value);
}

// Without a canvas group this reads 0, the same as a fully faded label.
float SlotWinLineLabel::Fade() const {
  engine::ui::CanvasGroup* group = _canvasGroup.get();
  return group ? group->alpha() : 0.0f;
}

const std::string& SlotWinLineLabel::Text() const {
  // The function returns a reference, so the fallback needs storage that outlives the call.
  static const std::string empty;
  engine::ui::Text* label = _label.get();
  return label ? label->text() : empty;
}

SlotWinLineLabel* SlotWinLineLabel::Create(engine::Transform* parent) {
  engine::GameObject* object = engine::GameObject::CreateWith<engine::ui::RectTransform>("WinLineLabel", parent);
  auto* label = object->AddComponent<SlotWinLineLabel>();
  label->_rectTransform = static_cast<engine::ui::RectTransform*>(object->transform());
  label->_canvasGroup = object->AddComponent<engine::ui::CanvasGroup>();
  label->_canvasGroup->SetAlpha(0);
  label->_label = object->AddComponent<engine::ui::Text>();
  for (int row = 0; row < 3; ++row) {
    engine::GameObject* point =
        engine::GameObject::CreateWith<engine::ui::RectTransform>("Point" + std::to_string(row), parent);
    auto* rect = static_cast<engine::ui::RectTransform*>(point->transform());
    // The rows run downwards from the top: row 0 gives y = 225, row 1 gives 0 and row 2 gives
    // -225, all at x = -560.
    rect->SetAnchoredPosition(engine::Vector2(-560, 225 - 225.0f * row));
    label->_points.emplace_back(rect);
  }
  return label;
}

}  // namespace Tavrin::MiniGames::Slots
