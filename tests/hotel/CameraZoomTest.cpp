// The camera zoom and the room-to-room navigation of the zoomed view.
#include "tests/hotel/HotelTest.h"

#include <cmath>

#include "framework/ui/layout/OrthographicSizeController.h"
#include "hotel/camera/CameraZoomController.h"
#include "hotel/camera/SwipeAnimator.h"
#include "hotel/camera/ZoomControls.h"
#include "platform/anim/render/TrailRenderer.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/graphics/Image.h"

namespace hotel_test {
namespace {

using UI::Direction;

class CameraZoomTest : public HotelTest {
 protected:
  // With a zoom speed of 1 a camera move lasts about a second, which is why the tests wait 1.05
  // seconds for a finished move and 0.5 for one under way. The handler notes each requested
  // direction, whether or not a neighbour exists there.
  void SetUp() override {
    HotelTest::SetUp();
    StartHotel();
    engine::Engine::RunFrames(2);
    zoom = parts.zoomControls.get();
    cameraZoom = parts.cameraZoom.get();
    cameraZoom->zoomSpeed = 1;
    zoom->onMoveClicked += [this](Direction d) { moves.push_back(d); };
  }

  engine::Vector3 CameraAt() const { return camera->transform()->position(); }
  float Size() const { return camera->orthographicSize(); }
  // The depth is checked as well: a zoom or a move may shift the camera only in x and y, and z has
  // to stay at -10.
  void ExpectCameraAt(float x, float y) const {
    EXPECT_NEAR(CameraAt().x, x, 0.01f);
    EXPECT_NEAR(CameraAt().y, y, 0.01f);
    EXPECT_FLOAT_EQ(CameraAt().z, -10);
  }
  bool Shown(const engine::Ref<engine::ui::Button>& button) const { return button->gameObject()->activeSelf(); }
  // The order is top, bottom, left, right. The expected lists in the tests rely on it, so {true,
  // false, true, true} means that only the way down is missing.
  std::vector<bool> Arrows() const {
    return {Shown(zoom->goTopButton), Shown(zoom->goBottomButton), Shown(zoom->goLeftButton),
            Shown(zoom->goRightButton)};
  }
  // This component sets the size of the wide view. It is disabled from the start of a zoom-in
  // until a zoom-out has ended, so the tests use its state to tell the two views apart.
  GameCore::UI::OrthographicSizeController* Sizes() const {
    return camera->gameObject()->GetComponent<GameCore::UI::OrthographicSizeController>();
  }
  // A finished drag on the swipe area from the screen centre.
  void Swipe(engine::Vector2 delta) {
    // The handler is called directly with just the two positions it is given here, so nothing on
    // the screen can catch the drag first. The tests that use PointerInput cover the real path.
    engine::ui::PointerEventData data;
    data.pressPosition = {960, 540};
    data.position = data.pressPosition + delta;
    zoom->OnEndDrag(data);
  }

  UI::ZoomControls* zoom = nullptr;
  Gameplay::CameraZoomController* cameraZoom = nullptr;
  std::vector<Direction> moves;
};

TEST_F(CameraZoomTest, TheFirstZoomGoesToRoomTwoAndShowsItsArrows) {
  EXPECT_FLOAT_EQ(Size(), Hotel::HotelScene::WideSize);
  EXPECT_EQ(cameraZoom->RoomViews().size(), 9u) << "the cards of the shown location";
  EXPECT_FALSE(zoom->directionControls->activeSelf());
  Recorder<Signals::ZoomClickedSignal> zooms(*bus);
  // The toggle shows what a tap does.
  EXPECT_EQ(zoom->zoomButton->image()->sprite()->name(), "ZoomIn");

  ASSERT_TRUE(TapPath("Canvas/Hud/Zoom"));
  ASSERT_EQ(zooms.count(), 1u);
  EXPECT_TRUE(zooms.fired[0].Zoom);
  EXPECT_TRUE(zoom->IsZoomed());
  EXPECT_EQ(zoom->zoomButton->image()->sprite(), zoom->zoomInIcon.get());
  EXPECT_EQ(zoom->zoomButton->image()->sprite()->name(), "ZoomOut");
  EXPECT_TRUE(zoom->directionControls->activeSelf());
  EXPECT_FALSE(zoom->environment->activeSelf());
  EXPECT_FALSE(Sizes()->enabled());
  // The cards stand in three columns at x -520, 0 and 520, with room 1 at the lower left. Room 2
  // is the middle of the bottom row, at (0, -300).
  EXPECT_EQ(cameraZoom->ZoomRoom(), 2);
  // Room 2 has neighbours above, to the left and to the right.
  EXPECT_EQ(Arrows(), (std::vector<bool>{true, false, true, true}));

  // Half a second is about the middle of the move, so the size must lie strictly between the two
  // end values; a jump to the end would fail here.
  engine::Engine::RunFor(0.5);
  EXPECT_GT(Size(), Hotel::HotelScene::ZoomSize);
  EXPECT_LT(Size(), Hotel::HotelScene::WideSize);
  engine::Engine::RunFor(0.55);
  EXPECT_FLOAT_EQ(Size(), Hotel::HotelScene::ZoomSize);
  ExpectCameraAt(0, -300);
}

TEST_F(CameraZoomTest, TheNextZoomReturnsToTheCardLastZoomedOn) {
  TapPath("Canvas/Hud/Zoom");
  engine::Engine::RunFor(1.05);
  // Up from room 2 leads to room 5, the centre of the grid with neighbours on all four sides.
  // Right from there leads to room 6 at (520, 0).
  ASSERT_TRUE(TapPath("Canvas/Hud/DirectionControls/Up"));
  EXPECT_EQ(moves, (std::vector<Direction>{Direction::Top}));
  EXPECT_EQ(cameraZoom->ZoomRoom(), 5);
  EXPECT_EQ(Arrows(), (std::vector<bool>{true, true, true, true}));
  engine::Engine::RunFor(1.05);
  TapPath("Canvas/Hud/DirectionControls/Right");
  engine::Engine::RunFor(1.05);
  EXPECT_EQ(cameraZoom->CurrentRoom()->roomId, 6);
  ExpectCameraAt(520, 0);

  Recorder<Signals::ZoomClickedSignal> zooms(*bus);
  TapPath("Canvas/Hud/Zoom");
  ASSERT_EQ(zooms.count(), 1u);
  EXPECT_FALSE(zooms.fired[0].Zoom);
  EXPECT_FALSE(zoom->directionControls->activeSelf());
  engine::Engine::RunFor(1.05);
  // Zooming out returns the camera to the middle of the hotel and not just to the wide size,
  // although the last card was off to the right.
  ExpectCameraAt(0, 0);
  EXPECT_FLOAT_EQ(Size(), Hotel::HotelScene::WideSize);
  EXPECT_TRUE(Sizes()->enabled());
  EXPECT_TRUE(zoom->environment->activeSelf());
  EXPECT_EQ(cameraZoom->ZoomRoom(), 6) << "kept after zooming out";

  // No room is named by the tap, so the camera reaching room 6 and not room 2 shows that the kept
  // room is used. Room 6 is in the right column, hence no right arrow.
  TapPath("Canvas/Hud/Zoom");
  engine::Engine::RunFor(1.05);
  ExpectCameraAt(520, 0);
  EXPECT_EQ(Arrows(), (std::vector<bool>{true, true, true, false}));
}

TEST_F(CameraZoomTest, ASwipeMovesTheWayTheFingerPushesTheHotel) {
  // The longer axis decides, and a tie counts as vertical: {30, 10} is horizontal, {20, 20} is
  // not. A push to the right brings the left neighbour into view, and a push up the lower one. A
  // drag of no length has no upward part and so ends as Top.
  const struct {
    engine::Vector2 delta;
    Direction direction;
  } cases[] = {{{30, 10}, Direction::Left},   {{-30, 10}, Direction::Right}, {{10, 30}, Direction::Bottom},
               {{10, -30}, Direction::Top},   {{20, 20}, Direction::Bottom}, {{20, -20}, Direction::Top},
               {{0, 0}, Direction::Top}};
  Swipe({30, 10});
  EXPECT_TRUE(moves.empty()) << "not zoomed";
  // Called directly, without waiting for the camera: a swipe is accepted as soon as the view
  // counts as zoomed.
  zoom->OnZoomClicked();
  for (const auto& c : cases) {
    // Emptied for each case, so that the count of one below also proves that a drag gives a single
    // move.
    moves.clear();
    Swipe(c.delta);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], c.direction) << c.delta.x << "," << c.delta.y;
  }
}

TEST_F(CameraZoomTest, ASwipeWithoutANeighbourRecentresOnTheSameCard) {
  TapPath("Canvas/Hud/Zoom");
  engine::Engine::RunFor(1.05);
  EXPECT_FALSE(Shown(zoom->goBottomButton));
  // The camera is pushed away meanwhile, so the re-centring shows.
  camera->transform()->SetPosition({40, -260, -10});
  // A real drag upwards, begun on the card in view.
  ASSERT_TRUE(engine::ui::PointerInput::Drag(Card(2), {10, 60}, 0.2f));
  EXPECT_EQ(moves, (std::vector<Direction>{Direction::Bottom}));
  engine::Engine::RunFor(1.05);
  EXPECT_EQ(cameraZoom->CurrentRoom()->roomId, 2);
  ExpectCameraAt(0, -300);
}

// Zoomed in, the cards in view take their taps: nothing lies over them.
TEST_F(CameraZoomTest, ZoomedTheRoomInViewTakesTapsAndSwipesStartAnywhereOnTheHotel) {
  TapPath("Canvas/Hud/Zoom");
  engine::Engine::RunFor(1.05);
  Recorder<Signals::RoomClickedSignal> clicks(*bus);
  EXPECT_TRUE(engine::ui::PointerInput::IsReachable(Card(2)));
  // A press and release without a drag must reach the card as a plain click, with the swipe flag
  // off.
  ASSERT_TRUE(engine::ui::PointerInput::Tap(Card(2)));
  ASSERT_EQ(clicks.count(), 1u);
  EXPECT_EQ(clicks.fired[0].RoomId, 2);
  EXPECT_FALSE(clicks.fired[0].Swipe);
  EXPECT_TRUE(moves.empty()) << "a tap is no swipe";

  // From the hotel beside the card, leftwards: the neighbour on the right.
  engine::ui::PointerInput::Drag(engine::Vector2(150, 300), {-300, 0}, 0.2f);
  EXPECT_EQ(moves, (std::vector<Direction>{Direction::Right}));
  // A drag that begins on the HUD is no swipe.
  moves.clear();
  engine::GameObject* up = engine::GameObject::Find("Canvas/Hud/DirectionControls/Up");
  // The drag needs the arrow to exist, otherwise the test would say nothing about drags that begin
  // on a button.
  ASSERT_NE(up, nullptr);
  engine::ui::PointerInput::Drag(up, {0, -300}, 0.2f);
  EXPECT_TRUE(moves.empty());
  // Nor does the finger make swipes once zoomed out.
  TapPath("Canvas/Hud/Zoom");
  engine::ui::PointerInput::Drag(Card(2), {300, 0}, 0.2f);
  EXPECT_TRUE(moves.empty());
}

// Based on HotelTest and not on CameraZoomTest, because the hotel has to start with its own level
// data and the other fixture has already started it with the default.
class ZoomPointTest : public HotelTest {};

TEST_F(ZoomPointTest, TheZoomPointFollowsTheRoomsOffsetAcrossTheCard) {
  // The last number of each entry is the room's offset in percent. The point moves up to 240 to
  // either side of the card's centre: offset 25 lies halfway between the left edge and the centre,
  // so room 4 gets -520 - 120 = -640. Room 2 has no entry and lands on its centre.
  StartHotel(LevelsConfig({}, {{1, {2, "100", 10, 0}}, {3, {2, "100", 10, 100}}, {4, {2, "100", 10, 25}}}));
  engine::Engine::RunFrames(2);
  auto point = [&](int id) { return Card(id)->GetComponent<UI::RoomView>()->GetZoomPoint(); };
  EXPECT_FLOAT_EQ(point(2).x, 0);
  EXPECT_FLOAT_EQ(point(2).y, -300);
  EXPECT_FLOAT_EQ(point(1).x, -520 - 240) << "offset 0: the left edge";
  EXPECT_FLOAT_EQ(point(3).x, 520 + 240) << "offset 100: the right edge";
  EXPECT_FLOAT_EQ(point(4).x, -520 - 120);
  EXPECT_FLOAT_EQ(point(4).y, 0);
  // A card of a hidden location has not started: its own position.
  EXPECT_FLOAT_EQ(Card(13)->GetComponent<UI::RoomView>()->GetZoomPoint().x, Card(13)->transform()->position().x);
}

TEST_F(CameraZoomTest, ZoomingOutDuringTheZoomInEndsAtTheAspectSize) {
  TapPath("Canvas/Hud/Zoom");
  engine::Engine::RunFor(0.4);
  const float halfway = Size();
  ASSERT_LT(halfway, Hotel::HotelScene::WideSize);
  ASSERT_GT(halfway, Hotel::HotelScene::ZoomSize);
  // The second tap comes while the first move is still running, so the zoom-out starts from a size
  // in between.
  TapPath("Canvas/Hud/Zoom");
  engine::Engine::RunFor(0.5);
  // The size component and the surroundings come back only at the end of the zoom-out, so both
  // must still be off halfway through.
  EXPECT_FALSE(Sizes()->enabled());
  EXPECT_FALSE(zoom->environment->activeSelf());
  engine::Engine::RunFor(0.55);
  EXPECT_FLOAT_EQ(Size(), Hotel::HotelScene::WideSize);
  EXPECT_TRUE(Sizes()->enabled());
  EXPECT_TRUE(zoom->environment->activeSelf());
  ExpectCameraAt(0, 0);
}

TEST_F(CameraZoomTest, InspectionsAndCurtainsHideTheToggleButKeepTheZoom) {
  TapPath("Canvas/Hud/Zoom");
  engine::Engine::RunFor(1.05);
  FireInspection(true);
  EXPECT_FALSE(zoom->zoomButton->gameObject()->activeSelf());
  EXPECT_TRUE(zoom->IsZoomed());
  EXPECT_TRUE(zoom->directionControls->activeSelf());
  EXPECT_FLOAT_EQ(Size(), Hotel::HotelScene::ZoomSize);
  FireInspection(false);
  EXPECT_TRUE(zoom->zoomButton->gameObject()->activeSelf());
  // The closing curtain hides the toggle. The default signal fired afterwards has Close unset and
  // brings it back.
  SwitchLocationSignal closing;
  closing.Close = true;
  Fire(closing);
  EXPECT_FALSE(zoom->zoomButton->gameObject()->activeSelf());
  Fire(SwitchLocationSignal{});
  EXPECT_TRUE(zoom->zoomButton->gameObject()->activeSelf());
  EXPECT_TRUE(zoom->IsZoomed());
}

TEST_F(CameraZoomTest, RoomsWithoutACardAndMovesWithoutACurrentCardLeaveTheCameraAlone) {
  // Nothing is current before the first zoom.
  zoom->MoveButtonClicked(Direction::Top);
  EXPECT_EQ(moves.size(), 1u);
  EXPECT_EQ(cameraZoom->CurrentRoom(), nullptr);
  engine::Engine::RunFor(1.05);
  ExpectCameraAt(0, 0);

  TapPath("Canvas/Hud/Zoom");
  engine::Engine::RunFor(1.05);
  // Room 11 is a card of the second location, hidden when the camera woke.
  zoom->SetActiveDirButtons({});
  cameraZoom->ZoomToRoom(11);
  engine::Engine::RunFor(1.05);
  EXPECT_EQ(cameraZoom->CurrentRoom()->roomId, 2);
  EXPECT_EQ(cameraZoom->ZoomRoom(), 2);
  ExpectCameraAt(0, -300);
  EXPECT_EQ(Arrows(), (std::vector<bool>{true, false, true, true})) << "the arrows of the current card";
}

TEST_F(CameraZoomTest, WithoutTheSignalBusTheCameraStillZooms) {
  // Only the registration goes; the fixture keeps its own pointer to the bus. The zoom must not
  // depend on its signal being delivered.
  ManagersHolder::RemoveManager(bus.get());
  TapPath("Canvas/Hud/Zoom");
  engine::Engine::RunFor(1.05);
  EXPECT_FLOAT_EQ(Size(), Hotel::HotelScene::ZoomSize);
  ExpectCameraAt(0, -300);
}

TEST_F(CameraZoomTest, TheFingerTrailFollowsAPressedFinger) {
  auto* trail = engine::GameObject::Find("SwipeTrail");
  ASSERT_NE(trail, nullptr);
  auto* renderer = trail->GetComponent<engine::TrailRenderer>();
  EXPECT_FLOAT_EQ(renderer->startWidth(), 12);
  EXPECT_FLOAT_EQ(renderer->time(), 0.25f);
  EXPECT_EQ(renderer->numCornerVertices(), 4);
  const int before = renderer->positionCount();
  // In the wide view one screen unit is one world unit, measured from the screen centre, so a
  // press at (1060, 590) puts the trail at (100, 50).
  engine::ui::PointerInput::Press({960 + 100, 540 + 50});
  engine::Engine::RunFrames(2);
  EXPECT_GT(renderer->positionCount(), before);
  const engine::Vector3 at = trail->transform()->position();
  EXPECT_NEAR(at.x, 100, 0.01f);
  EXPECT_NEAR(at.y, 50, 0.01f);
  EXPECT_FLOAT_EQ(at.z, camera->nearClipPlane());
  engine::ui::PointerInput::Release();
  // The pointer moves far away after the release. The trail must stay at 100 and not follow to the
  // new place.
  engine::ui::PointerInput::Move({10, 10});
  engine::Engine::RunFrames(2);
  EXPECT_NEAR(trail->transform()->position().x, 100, 0.01f) << "an idle finger leaves no trail";
}

}  // namespace
}  // namespace hotel_test
