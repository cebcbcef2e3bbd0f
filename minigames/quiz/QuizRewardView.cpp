#include "minigames/quiz/QuizRewardView.h"

namespace UI::Windows::QuizGame {

void QuizRewardView::SetIcon(engine::Sprite* sprite) {
  if (engine::ui::Image* image = icon.get()) image->SetSprite(sprite);
}

void QuizRewardView::SetText(const std::string& text) {
  if (engine::ui::Text* label = message.get()) label->SetText(text);
}

}  // namespace UI::Windows::QuizGame
