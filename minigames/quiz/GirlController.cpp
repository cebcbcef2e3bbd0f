/*
 * Collects the figure's images at Awake and steps through them, hiding the current one and showing
 * the next; the index only moves forward.
 */
#include "minigames/quiz/GirlController.h"

#include "platform/engine/objects/GameObject.h"

namespace UI::Windows::QuizGame {

void GirlController::Awake() {
  for (engine::ui::Image* image : gameObject()->GetComponentsInChildren<engine::ui::Image>(true)) _parts.emplace_back(image);
}

void GirlController::ActivateNextPart() {
  // Stays put on the last part, and on an empty list too.
  if (_currentIndex + 1 >= static_cast<int>(_parts.size())) return;
  if (engine::ui::Image* part = _parts[static_cast<size_t>(_currentIndex)].get()) part->gameObject()->SetActive(false);
  ++_currentIndex;
  if (engine::ui::Image* part = _parts[static_cast<size_t>(_currentIndex)].get()) part->gameObject()->SetActive(true);
}

}  // namespace UI::Windows::QuizGame
