/*
 * Wraps a button so that the quiz can dress it anew for each question. The two sprites share one
 * image: SetDefaultSprite draws at once, while SetSelectedSprite only stores its sprite until
 * OnClick draws it. Access to the button goes through Button(), which looks it up on first use.
 */
#include "minigames/quiz/AnswerItem.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/graphics/Image.h"

namespace UI::Windows::QuizGame {

void AnswerItem::Awake() {
  if (engine::ui::Button* button = Button()) button->onClick().AddListener(engine::Bind<&AnswerItem::OnClick>(this));
}

// The window sets the item up before an item on a hidden page has woken.
engine::ui::Button* AnswerItem::Button() {
  if (!_button) _button = GetComponent<engine::ui::Button>();
  return _button.get();
}

void AnswerItem::OnClick() {
  if (engine::ui::Button* button = Button())
    if (engine::ui::Image* image = button->image()) image->SetSprite(_selectedSprite.get());
}

void AnswerItem::SetText(const std::string& text) {
  if (engine::ui::Text* label = answerText.get()) label->SetText(text);
}

// Has to be called again for each new question, since a click leaves the selected sprite on the
// same image.
void AnswerItem::SetDefaultSprite(engine::Sprite* sprite) {
  if (engine::ui::Button* button = Button())
    if (engine::ui::Image* image = button->image()) image->SetSprite(sprite);
}

void AnswerItem::SetSelectedSprite(engine::Sprite* sprite) { _selectedSprite = sprite; }

void AnswerItem::SetInteractable(bool interactable) {
  if (engine::ui::Button* button = Button()) button->SetInteractable(interactable);
}

void AnswerItem::AddListener(engine::Action<> listener) {
  if (engine::ui::Button* button = Button()) button->onClick().AddListener(std::move(listener));
}

// The listener must equal the one given to AddListener, so callers keep a copy of it.
void AnswerItem::RemoveListener(const engine::Action<>& listener) {
  if (engine::ui::Button* button = Button()) button->onClick().RemoveListener(listener);
}

}  // namespace UI::Windows::QuizGame
