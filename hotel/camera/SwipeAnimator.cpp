/*
 * Places trail points by hand from the pointer's position, frame by frame. Awake hands the widths,
 * time and corner count to the renderer once, so changing these fields later has no effect.
 */
#include "hotel/camera/SwipeAnimator.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/events/Input.h"

namespace UI {

void SwipeAnimator::Awake() {
  _trailRenderer = GetComponent<engine::TrailRenderer>();
  _mainCamera = engine::ui::Camera::main();
  if (engine::TrailRenderer* trail = _trailRenderer.get()) {
    trail->SetStartWidth(startWidth);
    trail->SetEndWidth(endWidth);
    trail->SetTime(time);
    trail->SetNumCornerVertices(cornerVertices);
  }
}

void SwipeAnimator::Update() {
  using engine::ui::Input;
  // Touch 0 is read only after the count shows that there is one.
  const bool touching = Input::GetMouseButton(0) ||
                        (Input::touchCount() > 0 && Input::GetTouch(0).phase == engine::ui::TouchPhase::Moved);
  engine::ui::Camera* camera = _mainCamera.get();
  if (!touching || !camera) return;
  const engine::Vector3 p = camera->ScreenToWorldPoint(Input::mousePosition());
  const engine::Vector3 point(p.x, p.y, camera->nearClipPlane());
  if (engine::TrailRenderer* trail = _trailRenderer.get()) trail->AddPosition(point);
  transform()->SetPosition(point);
}

}  // namespace UI
