#pragma once
// Registers the templates of every mini-game window and of their parts
// (wheel, daily calendar, girl-card locks, quiz, card game, shop, chest
// cards), each window under "Prefabs/UI/Windows/" + key. Called once by the
// start-up; registering again replaces the same templates.
namespace Minigames {

class MinigameTemplates {
 public:
  static void Register();
};

}  // namespace Minigames
