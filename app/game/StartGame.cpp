#include "app/game/StartGame.h"

#include "app/demo/DemoScene.h"
#include "platform/engine/scene/SceneManager.h"

namespace App {

GameSession StartGame(const Options&) {
  DemoScene::RegisterUnlessTaken();
  engine::SceneManager::LoadScene(DemoScene::SceneName);
  return {};
}

}  // namespace App
