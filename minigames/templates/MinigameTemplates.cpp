#include "minigames/templates/MinigameTemplates.h"

#include "minigames/wheel/WheelAndQuizTemplates.h"

namespace Minigames {

void MinigameTemplates::Register() { RegisterWheelAndQuizTemplates(); }

}  // namespace Minigames
