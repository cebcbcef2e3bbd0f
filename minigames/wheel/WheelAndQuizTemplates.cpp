/*
 * Forwards to four template classes, the same four that MinigameTemplates::Register calls first,
 * so a start-up that runs both registers them twice.
 */
#include "minigames/wheel/WheelAndQuizTemplates.h"

#include "minigames/daily/DailyRewardWindowTemplate.h"
#include "minigames/locks/LockTemplates.h"
#include "minigames/quiz/QuizGameWindowTemplate.h"
#include "minigames/wheel/WheelWindowTemplate.h"

namespace Minigames {

void RegisterWheelAndQuizTemplates() {
  UI::Windows::Wheel::WheelWindowTemplate::Register();
  UI::Windows::DailyReward::DailyRewardWindowTemplate::Register();
  UI::Windows::MiniGames::LockTemplates::Register();
  UI::Windows::QuizGame::QuizGameWindowTemplate::Register();
}

}  // namespace Minigames
