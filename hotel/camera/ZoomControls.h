#pragma once
// The zoom toggle, the four arrow buttons and the swipe of the zoomed hotel
// view. A toggle press flips the zoom, raises onZoomClicked (the camera
// listens) and announces ZoomClickedSignal; the arrows and a swipe raise
// onMoveClicked with a direction. The swipe follows the finger: a drag to
// the right brings the neighbour on the left into view. The zoom button
// hides while an inspection runs and while the location curtains close.
//
// While zoomed the component watches the finger itself rather than laying a
// picture over the hotel, so the room cards in view still take their taps
// (collect, open) and their drags: a drag that begins on the hotel (on a
// card or between them, not on the HUD or a window) and ends beyond the drag
// threshold is a swipe (OnEndDrag).
#include <vector>

#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "hotel/camera/Direction.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/graphics/Image.h"

struct SwitchLocationSignal;
namespace UI::Windows {
struct InspectionSignal;
}

namespace UI {

class ZoomControls : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> zoomButton;
  engine::Ref<engine::GameObject> directionControls;
  engine::Ref<engine::ui::Button> goTopButton;
  engine::Ref<engine::ui::Button> goBottomButton;
  engine::Ref<engine::ui::Button> goLeftButton;
  engine::Ref<engine::ui::Button> goRightButton;
  engine::Ref<engine::GameObject> environment;
  engine::Ref<engine::Transform> zoomButtonPivot;
  // The toggle's picture while zoomed and while not zoomed.
  engine::Ref<engine::Sprite> zoomInIcon;
  engine::Ref<engine::Sprite> zoomOutIcon;

  // (zoom, completion action)
  engine::Event<bool, engine::Action<>> onZoomClicked;
  engine::Event<Direction> onMoveClicked;

  bool IsZoomed() const { return _zoom; }

  void OnZoomClicked();
  void OnZoomInClicked();
  void OnZoomOutClicked();
  void MoveButtonClicked(Direction direction);
  // Each arrow is shown exactly when its direction is listed.
  void SetActiveDirButtons(const std::vector<Direction>& directions);

  // The end of a swipe from eventData.pressPosition to eventData.position.
  void OnEndDrag(const engine::ui::PointerEventData& eventData);

  void OnInspection(const Windows::InspectionSignal& signal);
  void OnSwitchLocation(const SwitchLocationSignal& signal);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static bool OnTheHotel(engine::Vector2 screen);
  void FireZoom(bool zoom);
  void RaiseMove(Direction direction);

  bool _zoom = false;
  // The swipe the finger may be making: where it went down, on the hotel.
  bool _swiping = false;
  engine::Vector2 _pressPosition;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::SignalSubscriptions _subscriptions;
};

}  // namespace UI
