#pragma once
// An answer button of the quiz. A click shows its selected sprite (right or
// wrong) on the button; the quiz sets the text, the sprites and the listener.
#include <string>

#include "platform/engine/core/Delegate.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Text.h"

namespace UI::Windows::QuizGame {

class AnswerItem : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> answerText;

  void SetText(const std::string& text);
  void SetDefaultSprite(engine::Sprite* sprite);
  void SetSelectedSprite(engine::Sprite* sprite);
  void SetInteractable(bool interactable);
  void AddListener(engine::Action<> listener);
  void RemoveListener(const engine::Action<>& listener);

  engine::ui::Button* button() const { return _button.get(); }

 protected:
  void Awake() override;

 private:
  engine::ui::Button* Button();
  void OnClick();

  engine::Ref<engine::ui::Button> _button;
  engine::Ref<engine::Sprite> _selectedSprite;
};

}  // namespace UI::Windows::QuizGame
