#pragma once
// Sets the canvas scaler's width-or-height match for the camera's aspect
// ratio when it wakes: the narrow-screen value up to and including the key
// ratio, the wide-screen value above it.
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/camera/Camera.h"
#include "platform/ui/core/CanvasScaler.h"

namespace GameCore::UI {

class CanvasScaleController : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::CanvasScaler> canvasScaler;
  float keyAspectRatio = 0;
  float matchNarrowScreen = 0;
  float matchWideScreen = 0;
  engine::Ref<engine::ui::Camera> mCamera;

  void ApplyMatch();

 protected:
  void Awake() override { ApplyMatch(); }
};

}  // namespace GameCore::UI
