/*
 * Fills one reward item with its icon, amount and spoken meaning, skipping an icon or label that
 * is not set.
 */
#include "minigames/quiz/QuizRewardView.h"

#include "platform/ui/core/AccessibleLabel.h"

namespace UI::Windows::QuizGame {

void QuizRewardView::SetIcon(engine::Sprite* sprite) {
  if (engine::ui::Image* image = icon.get()) image->SetSprite(sprite);
}

void QuizRewardView::SetText(const std::string& text) {
  if (engine::ui::Text* label = message.get()) label->SetText(text);
}

// The meaning is attached to the label's object, so without a label it is dropped.
void QuizRewardView::SetMeaning(std::string term, std::vector<std::string> arguments) {
  if (engine::ui::Text* label = message.get())
    engine::ui::AccessibleLabel::On(label->gameObject(), std::move(term), std::move(arguments));
}

}  // namespace UI::Windows::QuizGame
