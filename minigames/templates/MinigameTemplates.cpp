#include "minigames/templates/MinigameTemplates.h"

#include "minigames/cards/CardGameWindowTemplate.h"
#include "minigames/shop/InAppHandler.h"
#include "minigames/shop/ShopTemplates.h"
#include "minigames/wheel/WheelAndQuizTemplates.h"

namespace Minigames {

void MinigameTemplates::Register() {
  RegisterWheelAndQuizTemplates();
  UI::Windows::Shop::ShopTemplates::Register();
  UI::Windows::CardGame::CardGameWindowTemplate::Register();
}

std::vector<GameCore::Pool::PrePoolObject> MinigameTemplates::PrePoolObjects() {
  return UI::Windows::Shop::ShopTemplates::PrePoolObjects();
}

void MinigameTemplates::CreatePersistentObjects() { UI::Windows::Shop::Pages::InAppHandler::Create(); }

}  // namespace Minigames
