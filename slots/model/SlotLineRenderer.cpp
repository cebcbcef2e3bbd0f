/*
 * Finds and caches the line renderer of a pooled win line, returns the object to the pool manager,
 * and registers the prefab from which copies are made.
 */
#include "slots/model/SlotLineRenderer.h"

#include "framework/pool/ScenePoolManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"

namespace Gameplay::Slots {

engine::LineRenderer* SlotLineRenderer::Renderer() {
  if (!_renderer) _renderer = GetComponent<engine::LineRenderer>();
  return _renderer.get();
}

void SlotLineRenderer::OnPush() {
  // Reparented before the base class handles the push; without a pool manager the object keeps its
  // parent.
  if (GameCore::Pool::ScenePoolManager* pool = _poolManager.Value()) transform()->SetParent(pool->transform());
  ScenePoolObject::OnPush();
}

void SlotLineRenderer::RegisterTemplate() {
  // Makes repeated calls harmless: the first registration stays.
  if (engine::Resources::HasPrefab(TemplatePath)) return;
  engine::Resources::RegisterPrefab(TemplatePath, [] {
    engine::GameObject* object = engine::GameObject::Create(GroupName);
    object->AddComponent<engine::LineRenderer>()->SetWidthMultiplier(0.08f);
    object->AddComponent<SlotLineRenderer>();
    return object;
  });
}

}  // namespace Gameplay::Slots
