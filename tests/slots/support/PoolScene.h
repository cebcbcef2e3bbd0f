/*
 * Registers the two templates, lists them for pre-pooling and builds a scene pool manager from
 * that list.
 */
#pragma once
// The scene pool with the slot machine's two pooled templates.
#include <memory>

#include "framework/pool/ScenePoolManager.h"
#include "platform/engine/resources/Resources.h"
#include "slots/model/SlotLineRenderer.h"
#include "slots/presentation/notifications/NotificationNumberItem.h"

namespace slots_test {

// The container is shared with the manager and so outlives this call; the caller gets a plain
// pointer to a component of the "Pool" object.
inline GameCore::Pool::ScenePoolManager* MakeSlotPool() {
  // Both registrations must come before the loads below, which fetch the templates by path.
  Gameplay::Slots::SlotLineRenderer::RegisterTemplate();
  Tavrin::MiniGames::Slots::Notifications::NotificationNumberItem::RegisterTemplate();
  auto container = std::make_shared<GameCore::Pool::PrePoolContainer>();
  container->prePoolObjects.push_back(GameCore::Pool::PrePoolObject{
      engine::Resources::Load<engine::Prefab>(Gameplay::Slots::SlotLineRenderer::TemplatePath), 2});
  container->prePoolObjects.push_back(GameCore::Pool::PrePoolObject{
      engine::Resources::Load<engine::Prefab>(
          Tavrin::MiniGames::Slots::Notifications::NotificationNumberItem::TemplatePath),
      4});
  return engine::Build([&] {
           auto* go = engine::GameObject::Create("Pool");
           // Set inside the build step, so the manager has its list when Build returns.
           go->AddComponent<GameCore::Pool::ScenePoolManager>()->prePoolContainer = container;
           return go;
         })
      ->GetComponent<GameCore::Pool::ScenePoolManager>();
}

}  // namespace slots_test
