/*
 * Projects a world point to the camera's viewport and scales that to canvas units around the
 * centre. The camera, scaler and rectangle are checked on each call, and a fallback is returned
 * when a needed one is gone.
 */
#include "framework/ui/layout/WorldPositionToCanvasConverter.h"

namespace GameCore::UI {

WorldPositionToCanvasConverter::WorldPositionToCanvasConverter(engine::ui::RectTransform* canvasRect,
                                                               engine::ui::CanvasScaler* canvasScaler)
    : _mainCamera(engine::ui::Camera::main()), _canvasScaler(canvasScaler), _canvasRect(canvasRect) {
  if (canvasRect) {
    const engine::Rect r = canvasRect->rect();
    // Fixed here while later calls read the live size, so results are centred only as long as the
    // rectangle keeps this size.
    _uiOffset = {r.width / 2, r.height / 2};
  }
}

engine::Vector2 WorldPositionToCanvasConverter::WorldPosToCanvasPos(engine::Vector3 position) const {
  const engine::ui::Camera* camera = _mainCamera.get();
  const engine::ui::RectTransform* rect = _canvasRect.get();
  if (!camera || !rect) return engine::Vector2::zero();
  const engine::Vector3 viewport = camera->WorldToViewportPoint(position);
  const engine::Rect r = rect->rect();
  // A viewport point of (0.75, 0.5) on an 800 by 600 canvas gives (600 - 400, 300 - 300) = (200,
  // 0).
  return {viewport.x * r.width - _uiOffset.x, viewport.y * r.height - _uiOffset.y};
}

bool WorldPositionToCanvasConverter::AxisXInBound(float x) const {
  const engine::ui::RectTransform* rect = _canvasRect.get();
  if (!rect) return false;
  const float half = rect->rect().width / 2;
  // Both edges are outside: at width 800, 399 is in and 400 is out.
  return -half < x && x < half;
}

engine::Vector2 WorldPositionToCanvasConverter::LocationAnchorToCenterOfCamera(engine::Vector2 anchor) const {
  const engine::ui::Camera* camera = _mainCamera.get();
  const engine::ui::CanvasScaler* scaler = _canvasScaler.get();
  if (!camera || !scaler) return anchor;
  // With the camera at x = 2 and 100 pixels per unit, an anchor x of 500 becomes 300.
  return {anchor.x - camera->transform()->position().x * scaler->referencePixelsPerUnit(), anchor.y};
}

}  // namespace GameCore::UI
