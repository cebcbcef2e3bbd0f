#pragma once
// One item of the quiz's rewards row: the reward's icon and its amount.
#include <string>
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace UI::Windows::QuizGame {

class QuizRewardView : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> message;

  void SetIcon(engine::Sprite* sprite);
  void SetText(const std::string& text);
  // What the amount means to a person who reads the screen (ui::AccessibleLabel).
  void SetMeaning(std::string term, std::vector<std::string> arguments);
};

}  // namespace UI::Windows::QuizGame
