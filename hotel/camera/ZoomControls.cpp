/*
 * Turns button presses and finger drags into two events, a zoom toggle and a move in one
 * direction, and leaves the camera work to their listeners. _zoom is the state everything hangs
 * on: the toggle flips it, and swipes count only while it is set. Update tracks one press at a
 * time and passes a long enough drag to OnEndDrag, which picks the direction and ends in
 * RaiseMove, as the arrow buttons do. Listeners answer through SetActiveDirButtons, which decides
 * the arrows on show.
 */
#include "hotel/camera/ZoomControls.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"
#include "platform/engine/objects/Show.h"
#include "platform/ui/camera/Camera.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/Input.h"

namespace UI {
namespace {

using engine::Show;

}  // namespace

void ZoomControls::Awake() {
  engine::ui::Camera* camera = engine::ui::Camera::main();
  // The pivot is a point in the world and the button lies on the screen, so its place is
  // converted, once, at start-up.
  if (engine::ui::Button* button = zoomButton.get(); button && camera && zoomButtonPivot)
    button->transform()->SetPosition(camera->WorldToScreenPoint(zoomButtonPivot->position()));

  if (engine::ui::Button* button = zoomButton.get())
    button->onClick().AddListener(engine::Bind<&ZoomControls::OnZoomClicked>(this));
  const std::pair<engine::ui::Button*, Direction> arrows[] = {{goTopButton.get(), Direction::Top},
                                                              {goBottomButton.get(), Direction::Bottom},
                                                              {goLeftButton.get(), Direction::Left},
                                                              {goRightButton.get(), Direction::Right}};
  // Each handler captures its own copy of the direction, because it runs long after this local
  // array is gone.
  for (const auto& [button, direction] : arrows)
    if (button)
      button->onClick().AddListener(
          engine::Action<>::Owned(this, [this, direction = direction] { RaiseMove(direction); }));

  GameCore::ISignalSystem* bus = _signalSystem.Value();
  _subscriptions.Subscribe<SwitchLocationSignal>(bus, engine::Bind<&ZoomControls::OnSwitchLocation>(this));
  _subscriptions.Subscribe<Windows::InspectionSignal>(bus, engine::Bind<&ZoomControls::OnInspection>(this));
}

void ZoomControls::OnDestroy() {
  for (const auto& button : {zoomButton, goTopButton, goBottomButton, goLeftButton, goRightButton})
    if (engine::ui::Button* b = button.get()) b->onClick().RemoveAllListeners();
  _subscriptions.Clear();
}

void ZoomControls::OnZoomClicked() {
  // Flipped before the events go out, so listeners that ask IsZoomed see the new state.
  _zoom = !_zoom;
  if (engine::ui::Button* button = zoomButton.get())
    if (engine::ui::Image* image = button->image()) image->SetSprite(_zoom ? zoomInIcon.get() : zoomOutIcon.get());
  // A press that began before the toggle must not end as a swipe in the new state.
  _swiping = false;
  if (_zoom)
    OnZoomInClicked();
  else
    OnZoomOutClicked();
}

void ZoomControls::OnZoomInClicked() {
  Show(directionControls, true);
  Show(environment, false);
  if (onZoomClicked.HasHandlers()) onZoomClicked.Invoke(true, {});
  FireZoom(true);
}

// The environment returns only when the listener runs the completion action, whereas zooming in
// hides it at once.
void ZoomControls::OnZoomOutClicked() {
  Show(directionControls, false);
  if (onZoomClicked.HasHandlers())
    onZoomClicked.Invoke(false, engine::Action<>::Owned(this, [this] { Show(environment, true); }));
  FireZoom(false);
}

void ZoomControls::FireZoom(bool zoom) {
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) {
    Signals::ZoomClickedSignal signal;
    signal.Zoom = zoom;
    bus->Fire(signal);
  }
}

void ZoomControls::MoveButtonClicked(Direction direction) { RaiseMove(direction); }

void ZoomControls::RaiseMove(Direction direction) {
  if (onMoveClicked.HasHandlers()) onMoveClicked.Invoke(direction);
}

void ZoomControls::SetActiveDirButtons(const std::vector<Direction>& directions) {
  auto listed = [&](Direction d) { return std::find(directions.begin(), directions.end(), d) != directions.end(); };
  Show(goTopButton, listed(Direction::Top));
  Show(goBottomButton, listed(Direction::Bottom));
  Show(goLeftButton, listed(Direction::Left));
  Show(goRightButton, listed(Direction::Right));
}

bool ZoomControls::OnTheHotel(engine::Vector2 screen) {
  const std::vector<engine::ui::RaycastResult> hits = engine::ui::EventSystem::RaycastCanvases(screen);
  // Only the first hit counts: a HUD element in front of a card blocks the swipe. No hit at all
  // means the gap between cards, which is still the hotel.
  return hits.empty() || hits.front().source == engine::ui::RaycastResult::Source::WorldCanvas;
}

void ZoomControls::Update() {
  namespace ui = engine::ui;
  if (ui::Input::GetMouseButtonDown(0)) {
    const engine::Vector3 at = ui::Input::mousePosition();
    _pressPosition = engine::Vector2(at.x, at.y);
    _swiping = _zoom && OnTheHotel(_pressPosition);
  }
  // The exchange clears the flag on release whatever follows, so one press gives at most one
  // swipe.
  if (!ui::Input::GetMouseButtonUp(0) || !std::exchange(_swiping, false)) return;
  const engine::Vector3 at = ui::Input::mousePosition();
  ui::PointerEventData swipe;
  swipe.pressPosition = _pressPosition;
  swipe.position = engine::Vector2(at.x, at.y);
  // Squares are compared, which saves a root. With a threshold of 10, a drag of (6, 8) gives 100,
  // which is not below 100, so it is a swipe; (6, 7) gives 85 and stays a tap.
  const auto threshold = static_cast<float>(ui::EventSystem::pixelDragThreshold());
  // A tap, not a swipe: the card under the finger has it.
  if ((swipe.position - swipe.pressPosition).sqrMagnitude() < threshold * threshold) return;
  OnEndDrag(swipe);
}

void ZoomControls::OnEndDrag(const engine::ui::PointerEventData& eventData) {
  if (!_zoom) return;
  engine::Vector2 v = eventData.position - eventData.pressPosition;
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  v = length > 0.00001f ? engine::Vector2(v.x / length, v.y / length) : engine::Vector2();
  Direction direction;
  // The longer axis wins and a tie counts as vertical. A drag from (100, 100) to (160, 80) gives
  // (60, -20), about (0.95, -0.32) at unit length: x is larger and positive, so the left neighbour
  // comes into view.
  if (std::abs(v.x) > std::abs(v.y))
    direction = v.x > 0 ? Direction::Left : Direction::Right;
  else
    direction = v.y > 0 ? Direction::Bottom : Direction::Top;
  RaiseMove(direction);
}

void ZoomControls::OnInspection(const Windows::InspectionSignal& signal) { Show(zoomButton, !signal.Started); }

void ZoomControls::OnSwitchLocation(const SwitchLocationSignal& signal) { Show(zoomButton, !signal.Close); }

}  // namespace UI
