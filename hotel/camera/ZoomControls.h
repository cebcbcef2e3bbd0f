#pragma once
// The zoom toggle, the four arrow buttons and the swipe of the zoomed hotel
// view. A toggle press flips the zoom, raises onZoomClicked (the camera
// listens) and announces ZoomClickedSignal; the arrows and a swipe raise
// onMoveClicked with a direction. The swipe follows the finger: a drag to
// the right brings the neighbour on the left into view. The zoom button
// hides while an inspection runs and while the location curtains close.
//
// The swipe area (raycastTarget) is a picture over the hotel that takes
// touches only while zoomed; the component sits on it or above it.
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
#include "platform/ui/events/EventSystemHandlers.h"
#include "platform/ui/graphics/Image.h"

struct SwitchLocationSignal;
namespace UI::Windows {
struct InspectionSignal;
}

namespace UI {

class ZoomControls : public engine::Behaviour, public engine::ui::IEndDragHandler, public engine::ui::IDragHandler {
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
  engine::Ref<engine::ui::Image> raycastTarget;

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

  void OnEndDrag(engine::ui::PointerEventData& eventData) override;
  // Takes the drags that begin on the swipe area, so their end reaches OnEndDrag.
  void OnDrag(engine::ui::PointerEventData& eventData) override {}

  void OnInspection(const Windows::InspectionSignal& signal);
  void OnSwitchLocation(const SwitchLocationSignal& signal);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void FireZoom(bool zoom);
  void RaiseMove(Direction direction);

  bool _zoom = false;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::SignalSubscriptions _subscriptions;
};

}  // namespace UI
