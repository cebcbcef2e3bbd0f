#pragma once
// The hotel scene ("Main") built in code around the scene's camera and
// overlay canvas: three locations of nine room cards on a world-space canvas
// seen through the camera (only the first location shown at start), the
// location curtains, the camera zoom with its size controller and finger
// trail, and the HUD (the twelve buttons, upgrade mode, the location
// buttons, the zoom toggle and its arrows) in panels that slide away.
//
// World units are screen pixels at the normal camera size, so a card's
// rectangle measures the same in the world as on the screen.
#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/camera/Camera.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"

namespace Gameplay {
class CameraZoomController;
}
namespace Gameplay::Locations {
class LocationsController;
class LocationController;
}  // namespace Gameplay::Locations
namespace UI {
class AppearingPanel;
class MainUIManager;
class RoomView;
class ZoomControls;
}  // namespace UI

namespace Hotel {

class HotelScene {
 public:
  static constexpr int LocationsCount = 3;
  static constexpr int RoomsPerLocation = 9;
  static constexpr float CardWidth = 480;
  static constexpr float CardHeight = 260;
  static constexpr float ColumnPitch = 520;
  static constexpr float FloorPitch = 300;
  static constexpr float ZoomSize = 200;
  static constexpr float WideSize = 540;
  static constexpr float NarrowSize = 640;
  static constexpr float KeyAspectRatio = 1.5f;

  // What the scene is made of, for the parts built on top of it.
  struct Parts {
    engine::Ref<engine::ui::Canvas> hotel;  // the world-space canvas of the locations
    engine::Ref<engine::ui::RectTransform> hud;
    engine::Ref<Gameplay::Locations::LocationsController> locations;
    std::vector<engine::Ref<Gameplay::Locations::LocationController>> locationViews;
    std::vector<engine::Ref<UI::RoomView>> rooms;  // in room id order
    engine::Ref<Gameplay::CameraZoomController> cameraZoom;
    engine::Ref<UI::ZoomControls> zoomControls;
    engine::Ref<UI::MainUIManager> mainUi;
    engine::Ref<UI::AppearingPanel> leftPanel;
    engine::Ref<UI::AppearingPanel> rightPanel;
    engine::Ref<UI::AppearingPanel> topPanel;
    engine::Ref<UI::AppearingPanel> bottomPanel;
  };

  // Builds the hotel in the scene being built; `overlay` is the scene's
  // overlay canvas, whose layers (GameCore::UI::SceneLayers) get the HUD and
  // the toasts. Registers the hotel's templates too.
  static Parts Build(engine::ui::Camera* camera, engine::ui::RectTransform* overlay);

  // The room a card at (column, floor) of a location shows; floors count from the bottom.
  static int RoomIdAt(int location, int column, int floor);
};

}  // namespace Hotel
