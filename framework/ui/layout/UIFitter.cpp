/*
 * Positions and uniformly scales a world object to match this UI rectangle. Start finds the
 * canvas, makes the first fit and records the position that Update later compares against.
 * FitToElement checks the references and picks the method for the canvas's render mode, so
 * FitOverlay and FitCamera rely on it for valid pointers.
 */
#include "framework/ui/layout/UIFitter.h"

#include <algorithm>

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/core/RectTransformUtility.h"

namespace GameCore::UI {

void UIFitter::Start() {
  _canvas = GetComponentInParent<engine::ui::Canvas>();
  FitToElement();
  _lastPosition = rectTransform() ? rectTransform()->position() : transform()->position();
  if (_updateType == UpdateType::OnUpdate) SetEnabled(false);
}

void UIFitter::Update() {
  engine::ui::RectTransform* rect = rectTransform();
  if (!rect) return;
  const engine::Vector3 position = rect->position();
  // The limit is a squared distance, so moves under 0.00001 units are ignored. _lastPosition is
  // kept in that case, so a slow drift still adds up to a new fit. A change of size alone does not
  // cause one.
  if ((position - _lastPosition).sqrMagnitude() < 1e-10f) return;
  FitToElement();
  _lastPosition = position;
}

void UIFitter::FitToElement() {
  engine::ui::Canvas* canvas = _canvas.get();
  engine::ui::Camera* camera = cam.get();
  UIFitterBound* bound = reference.get();
  if (!canvas || !camera || !bound || !rectTransform()) return;
  switch (canvas->renderMode()) {
    case engine::ui::RenderMode::ScreenSpaceOverlay:
      FitOverlay(camera, bound);
      break;
    case engine::ui::RenderMode::ScreenSpaceCamera:
      FitCamera(camera, bound);
      break;
    case engine::ui::RenderMode::WorldSpace:
      break;
  }
}

void UIFitter::FitOverlay(engine::ui::Camera* camera, UIFitterBound* bound) {
  engine::ui::RectTransform* rect = rectTransform();
  // On an overlay canvas the rectangle's position is in screen pixels.
  engine::Rect area = engine::ui::RectTransformUtility::PixelAdjustRect(rect, _canvas.get());
  const engine::Vector3 position = rect->position();
  area.SetCenter({position.x, position.y});
  // Depth is measured from the camera, so the object lies placeObjOnDistance beyond the near
  // plane.
  const float depth = camera->nearClipPlane() + placeObjOnDistance;
  const engine::Vector2 center = area.center();
  bound->transform()->SetPosition(camera->ScreenToWorldPoint({center.x, center.y, depth}));
  const engine::Vector3 p0 = camera->ScreenToWorldPoint({area.xMin(), area.yMin(), depth});
  const engine::Vector3 p1 = camera->ScreenToWorldPoint({area.xMax(), area.yMax(), depth});
  // The smaller ratio keeps the object inside both sides: a world area of 4 by 3 with bounds of 2
  // by 1 gives min(2, 3) = 2. The x and y bounds are divisors and must be above 0.
  const float scale = std::min((p1.x - p0.x) / bound->bounds.x, (p1.y - p0.y) / bound->bounds.y);
  bound->transform()->SetLocalScale({scale, scale, scale});
}

void UIFitter::FitCamera(engine::ui::Camera* camera, UIFitterBound* bound) {
  const auto corners = rectTransform()->GetWorldCorners();  // bottom left, top left, top right, bottom right
  // The shorter side alone sets the scale, without the object's bounds: 4 by 3 gives 3.
  const float scale = std::min(corners[3].x - corners[0].x, corners[2].y - corners[0].y);
  bound->transform()->SetLocalScale({scale, scale, scale});
  const engine::Vector3 middle = ((corners[3] + corners[0]) / 2 + (corners[2] + corners[1]) / 2) / 2;
  // Pushed back by half the scale, so a one-unit object centred on its pivot touches the
  // rectangle's plane with its front.
  bound->transform()->SetPosition(middle + camera->transform()->forward() * scale * 0.5f);
}

}  // namespace GameCore::UI
