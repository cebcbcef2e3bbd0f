#pragma once
// The bonus-game templates of the Alice and WildWest themes.
namespace engine {
class GameObject;
}

namespace Tavrin::MiniGames::Slots::BonusGames {

class BonusGameTemplates {
 public:
  static engine::GameObject* BuildAlice();
  static engine::GameObject* BuildWildWest();
};

}  // namespace Tavrin::MiniGames::Slots::BonusGames
