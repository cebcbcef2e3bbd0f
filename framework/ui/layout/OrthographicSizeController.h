#pragma once
// The camera's orthographic size for its aspect ratio: the narrow size up to
// and including the key ratio, the wide size above it; applied when it wakes.
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/camera/Camera.h"

namespace GameCore::UI {

class OrthographicSizeController : public engine::Behaviour {
 public:
  float keyAspectRatio = 0;
  float narrowSize = 0;
  float wideSize = 0;
  engine::Ref<engine::ui::Camera> mCamera;

  // Without a camera the screen's aspect ratio decides.
  float CameraSize() const;
  void ApplyMatch();

 protected:
  void Awake() override { ApplyMatch(); }
};

}  // namespace GameCore::UI
