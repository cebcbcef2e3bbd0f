#include "slots/bonus/BonusGameTemplates.h"

#include "framework/ui/windows/WindowTemplate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/core/RectTransform.h"

namespace Tavrin::MiniGames::Slots::BonusGames {

engine::GameObject* BonusGameTemplates::BuildAlice() {
  auto* root = engine::ui::RectTransform::Create("SlotBonusGameAlice");
  GameCore::UI::WindowSystem::WindowTemplate::Stretch(root);
  return root->gameObject();
}

engine::GameObject* BonusGameTemplates::BuildWildWest() {
  auto* root = engine::ui::RectTransform::Create("SlotBonusGameWildWest");
  GameCore::UI::WindowSystem::WindowTemplate::Stretch(root);
  return root->gameObject();
}

}  // namespace Tavrin::MiniGames::Slots::BonusGames
