/*
 * Checks the camera's conversions between world, screen and viewport space, and how the main
 * camera is chosen. The conversion tests place a camera through the fixture, on a screen that
 * starts at 1000 x 500, and compare the results with values worked out by hand. Screen and
 * viewport points carry the distance in front of the camera as z, which the way back to the world
 * needs.
 */
#include <cmath>

#include "tests/platform/ui/UiTest.h"

namespace ui_test {
namespace {

class CameraTest : public UiTest {};

TEST_F(CameraTest, OrthographicConversionsFollowSizeAspectAndPosition) {
  // Size 5 is half the view's height, so the view is 20 x 10 units and one unit is 50 pixels:
  // screen x = 750 is 5 units right of the centre, world x = 15.
  Camera* cam = MakeMainCamera({10, 5, -10}, 5);
  EXPECT_FLOAT_EQ(cam->aspect(), 2);
  EXPECT_EQ(cam->pixelWidth(), 1000);
  EXPECT_EQ(cam->pixelHeight(), 500);
  ExpectVec(cam->WorldToScreenPoint({10, 5, 0}), {500, 250, 10});
  ExpectVec(cam->WorldToScreenPoint({20, 10, 0}), {1000, 500, 10});
  ExpectVec(cam->WorldToViewportPoint({0, 0, 0}), {0, 0, 10});
  ExpectVec(cam->ScreenToWorldPoint({0, 500, 10}), {0, 10, 0});
  ExpectVec(cam->ViewportToWorldPoint({0.25f, 0.5f, 3}), {5, 5, -7});
  const Ray ray = cam->ScreenPointToRay({750, 250, 0});
  ExpectVec(ray.direction, {0, 0, 1});
  ExpectVec(ray.origin, {15, 5, -10 + cam->nearClipPlane()});
  Screen::SetResolution(500, 500);
  EXPECT_FLOAT_EQ(cam->aspect(), 1) << "the aspect follows the screen";
  ExpectVec(cam->WorldToScreenPoint({15, 10, 0}), {500, 500, 10});
  cam->SetOrthographicSize(10);
  ExpectVec(cam->WorldToScreenPoint({15, 10, 0}), {375, 375, 10});
}

TEST_F(CameraTest, PerspectiveConversionsRoundTrip) {
  Camera* cam = MakeMainCamera({0, 0, 0});
  cam->SetOrthographic(false);
  cam->SetFieldOfView(90);
  // At 90 degrees the view at depth 10 is 20 units high and 40 wide, so x = 10 gives 0.5 + 10 / 40
  // = 0.75.
  ExpectVec(cam->WorldToViewportPoint({10, 10, 10}), {0.75f, 1, 10});
  const Vector3 world{3, -2, 7};
  ExpectVec(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(world)), world);
  const Ray ray = cam->ScreenPointToRay(cam->WorldToScreenPoint(world));
  ExpectVec(ray.direction, world.normalized());
}

TEST_F(CameraTest, RotatedCamerasSeeAlongTheirForwardAxis) {
  Camera* cam = MakeMainCamera({0, 0, 0});
  cam->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
  // Turned a quarter to the left: world up appears to the screen's right,
  // 5 of the 10 units from the centre to the edge.
  ExpectVec(cam->WorldToViewportPoint({0, 5, 1}), {0.75f, 0.5f, 1});
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedSo) {
  EXPECT_EQ(Camera::main(), nullptr);
  auto* other = GameObject::Create("Other")->AddComponent<Camera>();
  Camera* main = MakeMainCamera();
  EXPECT_EQ(Camera::main(), main);
  EXPECT_EQ(Camera::allCameras().size(), 2u);
  main->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  (void)other;
}

}  // namespace
}  // namespace ui_test
