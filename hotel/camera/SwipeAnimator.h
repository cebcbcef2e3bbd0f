#pragma once
// A trail that follows the finger while it is pressed: every frame the
// finger is down (or moving), its point in the world gets a trail point at
// the camera's near plane distance, and the object moves there.
#include "platform/anim/render/TrailRenderer.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/camera/Camera.h"

namespace UI {

class SwipeAnimator : public engine::Behaviour {
 public:
  float startWidth = 0;
  float endWidth = 0;
  float time = 0;
  int cornerVertices = 0;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::TrailRenderer> _trailRenderer;
  engine::Ref<engine::ui::Camera> _mainCamera;
};

}  // namespace UI
