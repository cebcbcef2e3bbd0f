#pragma once
// Moves the hotel camera for the zoom controls: zooming in shrinks the
// orthographic size to zoomSize and centres the camera on a room card (the
// card last zoomed on, room 2 at first), zooming out slides it back to the
// origin at the aspect-dependent size; while zoomed, the arrows and swipes
// move it from card to card along the cards' neighbour links. Every move and
// size change lasts zoomSpeed seconds. Nothing of it is saved.
#include <vector>

#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/ui/layout/OrthographicSizeController.h"
#include "hotel/camera/Direction.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/camera/Camera.h"

namespace UI {
class RoomView;
class ZoomControls;
}  // namespace UI

namespace Gameplay {

class CameraZoomController : public engine::Behaviour {
 public:
  float zoomSize = 0;
  float zoomSpeed = 1;
  engine::Ref<engine::ui::Camera> cam;
  engine::Ref<GameCore::UI::OrthographicSizeController> orthographicSizeController;
  engine::Ref<::UI::ZoomControls> controls;

  float CurrentSize() const;
  void SetCurrentSize(float size);

  // The card now zoomed on (kept after zooming out) and the last room zoomed on (0: none yet).
  ::UI::RoomView* CurrentRoom() const { return _currentRoom.get(); }
  int ZoomRoom() const { return _zoomRoom; }
  // The cards the camera moves between.
  const std::vector<engine::Ref<::UI::RoomView>>& RoomViews() const { return _roomViews; }

  void OnZoomClicked(bool zoom, engine::Action<> callback);
  void OnMoveClicked(::UI::Direction direction);
  void ZoomIn(engine::Action<> callback);
  void ZoomOut(engine::Action<> callback);
  void ZoomToRoom(int roomID);
  // A position tween of the camera to the point's x and y, keeping its z.
  void MoveTo(engine::Vector3 position);
  // The room cards present and active in the scene.
  void FindRooms();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;  // not used
  std::vector<engine::Ref<::UI::RoomView>> _roomViews;
  engine::Ref<::UI::RoomView> _currentRoom;
  int _zoomRoom = 0;
  engine::Tween _tween;
};

}  // namespace Gameplay
