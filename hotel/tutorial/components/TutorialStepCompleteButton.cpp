/*
 * Turns a button click into completion of the named step, ignoring clicks while another step is
 * current or the tutorial is complete.
 */
#include "hotel/tutorial/components/TutorialStepCompleteButton.h"

#include "hotel/tutorial/TutorialController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/controls/Button.h"

namespace Tutorial {

void TutorialStepCompleteButton::Awake() {
  if (auto* button = gameObject()->GetComponent<engine::ui::Button>())
    button->onClick().AddListener(engine::Bind<&TutorialStepCompleteButton::OnClick>(this));
}

void TutorialStepCompleteButton::OnClick() {
  TutorialController* controller = _tutorialController.Value();
  if (!controller || controller->TutorialCompleted()) return;
  // Holding a shared pointer keeps the step alive should completing it make the controller move
  // on.
  const std::shared_ptr<TutorialStep> current = controller->CurrentStep();
  if (current && current->Name == stepName) current->CompleteStep();
}

}  // namespace Tutorial
