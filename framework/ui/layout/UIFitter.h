#pragma once
// Places and scales a world object (its UIFitterBound) onto this UI
// rectangle: on an overlay canvas through the camera at a distance in front
// of it, on a camera canvas from the rectangle's world corners; nothing on a
// world-space canvas. It fits when it starts and, with OnStart, again
// whenever the rectangle moves; with OnUpdate it switches itself off after
// the first fit.
#include "framework/ui/CanvasBehaviour.h"
#include "framework/ui/layout/UIFitterBound.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/camera/Camera.h"
#include "platform/ui/core/Canvas.h"

namespace GameCore::UI {

class UIFitter : public CanvasBehaviour {
 public:
  enum class UpdateType { OnStart = 0, OnUpdate = 1 };

  engine::Ref<engine::ui::Camera> cam;
  engine::Ref<UIFitterBound> reference;
  float placeObjOnDistance = 10;
  UpdateType _updateType = UpdateType::OnStart;

  void FitToElement();

 protected:
  void Start() override;
  void Update() override;

 private:
  void FitOverlay(engine::ui::Camera* camera, UIFitterBound* bound);
  void FitCamera(engine::ui::Camera* camera, UIFitterBound* bound);

  engine::Ref<engine::ui::Canvas> _canvas;
  engine::Vector3 _lastPosition;
};

}  // namespace GameCore::UI
