#pragma once
// Registers the templates of every mini-game window and of their parts
// (wheel, daily calendar, girl-card locks, quiz, shop, cards), each window under
// "Prefabs/UI/Windows/" + key, and creates the objects of the mini-games
// that live for the whole run. Called by the start-up; registering again
// replaces the same templates.
#include <vector>

#include "framework/pool/PrePoolObject.h"

namespace Minigames {

class MinigameTemplates {
 public:
  static void Register();
  // The pooled views the scene pool must know.
  static std::vector<GameCore::Pool::PrePoolObject> PrePoolObjects();
  // The store purchase handler (it survives scene loads).
  static void CreatePersistentObjects();
};

}  // namespace Minigames
