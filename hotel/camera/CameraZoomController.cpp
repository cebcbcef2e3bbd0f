/*
 * Listens to the two events of the zoom controls and answers with two independent tweens, one of
 * the camera's orthographic size and one of its position. ZoomIn and ZoomOut drive both, while an
 * arrow or a swipe only moves the camera, through ZoomToRoom. The room cards are gathered once in
 * Awake, and ZoomToRoom searches that list. It is also the one place that sets the current card
 * and room, and it does so only when a card matches.
 */
#include "hotel/camera/CameraZoomController.h"

#include "hotel/camera/ZoomControls.h"
#include "hotel/locations/LocationsController.h"
#include "hotel/rooms/RoomView.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/World.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/tween/UITweens.h"

namespace Gameplay {

float CameraZoomController::CurrentSize() const { return cam ? cam->orthographicSize() : 0.0f; }

void CameraZoomController::SetCurrentSize(float size) {
  if (cam) cam->SetOrthographicSize(size);
}

void CameraZoomController::Awake() {
  if (::UI::ZoomControls* zoom = controls.get()) {
    zoom->onZoomClicked += engine::Bind<&CameraZoomController::OnZoomClicked>(this);
    zoom->onMoveClicked += engine::Bind<&CameraZoomController::OnMoveClicked>(this);
  }
  FindRooms();
}

void CameraZoomController::OnDestroy() {
  if (::UI::ZoomControls* zoom = controls.get()) {
    zoom->onZoomClicked -= engine::Bind<&CameraZoomController::OnZoomClicked>(this);
    zoom->onMoveClicked -= engine::Bind<&CameraZoomController::OnMoveClicked>(this);
  }
}

void CameraZoomController::FindRooms() {
  // Emptied first, so that calling this again rebuilds the list instead of doubling it.
  _roomViews.clear();
  for (engine::GameObject* root : engine::World::Get().AllRoots())
    for (::UI::RoomView* view : root->GetComponentsInChildren<::UI::RoomView>())
      if (view->isActiveAndEnabled()) _roomViews.emplace_back(view);
}

void CameraZoomController::OnZoomClicked(bool zoom, engine::Action<> callback) {
  if (zoom)
    ZoomIn(std::move(callback));
  else
    ZoomOut(std::move(callback));
}

void CameraZoomController::OnMoveClicked(::UI::Direction direction) {
  ::UI::RoomView* current = _currentRoom.get();
  if (!current) return;
  ZoomToRoom(current->GetNextRoom(direction));
}

void CameraZoomController::ZoomIn(engine::Action<> callback) {
  // The size controller stays off while zoomed, so that it does not compete with the tween for the
  // camera's size; ZoomOut turns it on again when its own tween completes.
  if (GameCore::UI::OrthographicSizeController* sizes = orthographicSizeController.get()) sizes->SetEnabled(false);
  // A zoom-out still under way would pull the size the other way.
  _tween.Kill();
  if (engine::ui::Camera* camera = cam.get()) {
    _tween = engine::ui::UITweens::OrthoSize(camera, zoomSize, zoomSpeed);
    if (callback) _tween.OnComplete(std::move(callback));
  }
  // 0 means that no card was zoomed on yet, so the first zoom goes to the key room and later ones
  // return to the last room.
  ZoomToRoom(_zoomRoom != 0 ? _zoomRoom : Locations::LocationsController::GetKeyRoom());
}

void CameraZoomController::ZoomOut(engine::Action<> callback) {
  MoveTo(engine::Vector3(0, 0, 0));
  _tween.Kill();
  engine::ui::Camera* camera = cam.get();
  if (!camera) return;
  GameCore::UI::OrthographicSizeController* sizes = orthographicSizeController.get();
  // Without the size controller the camera keeps its size.
  const float size = sizes ? sizes->CameraSize() : camera->orthographicSize();
  // The action runs zoomSpeed seconds later, so it holds a Ref it can test rather than the raw
  // pointer.
  engine::Ref<GameCore::UI::OrthographicSizeController> controller = sizes;
  _tween = engine::ui::UITweens::OrthoSize(camera, size, zoomSpeed)
               .OnComplete(engine::Action<>::Owned(this, [controller, callback] {
                 if (controller) controller->SetEnabled(true);
                 callback.InvokeIfAlive();
               }));
}

// A room without a live card moves nothing and keeps the current card; its arrows are just shown
// again.
void CameraZoomController::ZoomToRoom(int roomID) {
  for (const auto& ref : _roomViews) {
    ::UI::RoomView* view = ref.get();
    if (!view || view->roomId != roomID) continue;
    MoveTo(view->GetZoomPoint());
    _currentRoom = view;
    _zoomRoom = roomID;
    if (::UI::ZoomControls* zoom = controls.get()) zoom->SetActiveDirButtons(view->GetRoomDirections());
    return;
  }
  if (::UI::RoomView* current = _currentRoom.get())
    if (::UI::ZoomControls* zoom = controls.get()) zoom->SetActiveDirButtons(current->GetRoomDirections());
}

void CameraZoomController::MoveTo(engine::Vector3 position) {
  engine::ui::Camera* camera = cam.get();
  if (!camera) return;
  engine::Transform* t = camera->transform();
  engine::TransformTweens::Move(t, engine::Vector3(position.x, position.y, t->position().z), zoomSpeed);
}

}  // namespace Gameplay
