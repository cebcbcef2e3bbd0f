#pragma once
// A pooled line renderer that draws one win line, pooled under the group
// "SlotLineRenderer". Pushed back, it moves under the pool manager first.
#include <string>

#include "framework/pool/ScenePoolObject.h"
#include "framework/registry/GameManagerReference.h"
#include "platform/anim/render/LineRenderer.h"
#include "platform/engine/objects/Object.h"

namespace GameCore::Pool {
class ScenePoolManager;
}

namespace Gameplay::Slots {

class SlotLineRenderer : public GameCore::Pool::ScenePoolObject {
 public:
  static constexpr const char* GroupName = "SlotLineRenderer";
  static constexpr const char* TemplatePath = "Prefabs/Slots/SlotLineRenderer";
  // Registers the template of the pool's "SlotLineRenderer" entry.
  static void RegisterTemplate();

  std::string Group() const override { return GroupName; }
  // The line renderer of this object, looked up on first use.
  engine::LineRenderer* Renderer();
  void OnPush() override;

 private:
  engine::Ref<engine::LineRenderer> _renderer;
  GameCore::GameManagerReference<GameCore::Pool::ScenePoolManager> _poolManager;
};

}  // namespace Gameplay::Slots
