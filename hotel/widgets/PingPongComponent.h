#pragma once
// Moves its object back and forth between two points for ever, `duration`
// seconds each way; the points are taken when it starts.
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/Sequence.h"

namespace UI {

class PingPongComponent : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> movePoint1;
  engine::Ref<engine::Transform> movePoint2;
  float duration = 1;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Sequence _seq;
};

}  // namespace UI
