#pragma once
// The girl's figure in the quiz: its pictures (every image of the figure and
// below it, inactive ones included, in hierarchy order), one shown at a
// time; each rewarded right answer moves on to the next one.
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/graphics/Image.h"

namespace UI::Windows::QuizGame {

class GirlController : public engine::Behaviour {
 public:
  // Hides the current picture and shows the next; nothing past the last.
  void ActivateNextPart();

  int currentIndex() const { return _currentIndex; }
  const std::vector<engine::Ref<engine::ui::Image>>& parts() const { return _parts; }

 protected:
  void Awake() override;

 private:
  std::vector<engine::Ref<engine::ui::Image>> _parts;
  int _currentIndex = 0;
};

}  // namespace UI::Windows::QuizGame
