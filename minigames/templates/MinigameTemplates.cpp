/*
 * Gathers the mini-games' start-up steps behind three calls, each of which forwards to the classes
 * that own the work. Register covers six template groups, while the pooled views and the
 * persistent object come from the shop alone.
 */
#include "minigames/templates/MinigameTemplates.h"

#include "minigames/cards/CardGameWindowTemplate.h"
#include "minigames/daily/DailyRewardWindowTemplate.h"
#include "minigames/locks/LockTemplates.h"
#include "minigames/quiz/QuizGameWindowTemplate.h"
#include "minigames/shop/InAppHandler.h"
#include "minigames/shop/ShopTemplates.h"
#include "minigames/wheel/WheelWindowTemplate.h"

namespace Minigames {

void MinigameTemplates::Register() {
  UI::Windows::Wheel::WheelWindowTemplate::Register();
  UI::Windows::DailyReward::DailyRewardWindowTemplate::Register();
  UI::Windows::MiniGames::LockTemplates::Register();
  UI::Windows::QuizGame::QuizGameWindowTemplate::Register();
  UI::Windows::Shop::ShopTemplates::Register();
  UI::Windows::CardGame::CardGameWindowTemplate::Register();
}

// The shop's list is returned as it is; pooled views of another mini-game would have to be
// appended here.
std::vector<GameCore::Pool::PrePoolObject> MinigameTemplates::PrePoolObjects() {
  return UI::Windows::Shop::ShopTemplates::PrePoolObjects();
}

void MinigameTemplates::CreatePersistentObjects() { UI::Windows::Shop::Pages::InAppHandler::Create(); }

}  // namespace Minigames
