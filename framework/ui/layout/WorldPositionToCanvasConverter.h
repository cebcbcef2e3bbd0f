#pragma once
// Maps world positions to anchored positions relative to the centre of one
// canvas rectangle, through the main camera of the moment it was made.
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/camera/Camera.h"
#include "platform/ui/core/CanvasScaler.h"
#include "platform/ui/core/RectTransform.h"

namespace GameCore::UI {

class WorldPositionToCanvasConverter {
 public:
  // Keeps half the rectangle's present size as the offset to its centre.
  WorldPositionToCanvasConverter(engine::ui::RectTransform* canvasRect, engine::ui::CanvasScaler* canvasScaler);

  // The camera's viewport point scaled to the rectangle's present size, less
  // the kept offset; the origin when the camera or the rectangle is gone.
  engine::Vector2 WorldPosToCanvasPos(engine::Vector3 position) const;
  // -w/2 < x < w/2 for the rectangle's present width w.
  bool AxisXInBound(float x) const;
  // (anchor.x - camera x * the scaler's reference pixels per unit, anchor.y).
  engine::Vector2 LocationAnchorToCenterOfCamera(engine::Vector2 anchor) const;

 private:
  engine::Ref<engine::ui::Camera> _mainCamera;
  engine::Ref<engine::ui::CanvasScaler> _canvasScaler;
  engine::Vector2 _uiOffset;
  engine::Ref<engine::ui::RectTransform> _canvasRect;
};

}  // namespace GameCore::UI
