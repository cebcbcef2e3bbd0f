#include "slots/model/SlotLineRenderer.h"

#include "framework/pool/ScenePoolManager.h"
#include "platform/engine/objects/GameObject.h"

namespace Gameplay::Slots {

engine::LineRenderer* SlotLineRenderer::Renderer() {
  if (!_renderer) _renderer = GetComponent<engine::LineRenderer>();
  return _renderer.get();
}

void SlotLineRenderer::OnPush() {
  if (GameCore::Pool::ScenePoolManager* pool = _poolManager.Value()) transform()->SetParent(pool->transform());
  ScenePoolObject::OnPush();
}

}  // namespace Gameplay::Slots
