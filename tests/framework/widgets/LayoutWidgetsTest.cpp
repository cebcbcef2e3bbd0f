/*
 * Checks the widgets that adapt a layout to the screen: camera and canvas scaling by aspect ratio,
 * conversion from world to canvas positions, gradients, saved layouts for each orientation, and
 * fitting a world object to a UI rectangle. Components are mostly configured inside engine::Build,
 * so their fields are set by the time they wake. After that a test changes the screen, camera or
 * rectangle, steps a frame where the widget reacts per frame, and reads the result. Expected
 * numbers rest on a 1000 x 500 screen that shows 20 x 10 world units, or 50 pixels per unit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/ui/layout/CanvasScaleController.h"
#include "framework/ui/layout/LayoutDataKeeper.h"
#include "framework/ui/layout/OrthographicSizeController.h"
#include "framework/ui/layout/UIFitter.h"
#include "framework/ui/layout/UIFitterBound.h"
#include "framework/ui/layout/UIGradient.h"
#include "framework/ui/layout/UILayoutKeeper.h"
#include "framework/ui/layout/WorldPositionToCanvasConverter.h"
#include "platform/ui/core/CanvasScaler.h"
#include "tests/framework/widgets/WidgetTest.h"

namespace widget_test {
namespace {

using GameCore::UI::UIGradient;

using LayoutWidgetsTest = WidgetTest;

TEST_F(LayoutWidgetsTest, AnAspectRatioEqualToTheKeyCountsAsNarrowForBothControllers) {
  engine::ui::Camera* camera = MakeMainCamera();
  auto* scalerObject = MakeCanvas();
  auto* scaler = scalerObject->gameObject()->AddComponent<engine::ui::CanvasScaler>();
  struct Case {
    float aspect;
    bool narrow;
  };
  // 1.5 equals the key ratio and counts as narrow, while 1.5001 is just above it and already wide.
  for (const Case& c : std::vector<Case>{{1.5f, true}, {1.2f, true}, {1.5001f, false}, {2.0f, false}}) {
    // Set before the controllers are built, because they apply their values on waking and no frame
    // is stepped afterwards.
    camera->SetAspect(c.aspect);
    GameCore::UI::OrthographicSizeController* sizes = nullptr;
    GameCore::UI::CanvasScaleController* match = nullptr;
    engine::Build([&] {
      auto* go = engine::GameObject::Create("Controllers");
      sizes = go->AddComponent<GameCore::UI::OrthographicSizeController>();
      sizes->keyAspectRatio = 1.5f;
      sizes->narrowSize = 7;
      sizes->wideSize = 5;
      sizes->mCamera = camera;
      match = go->AddComponent<GameCore::UI::CanvasScaleController>();
      match->keyAspectRatio = 1.5f;
      match->matchNarrowScreen = 0;
      match->matchWideScreen = 1;
      match->mCamera = camera;
      match->canvasScaler = scaler;
      return go;
    });
    // Applied when they woke.
    EXPECT_FLOAT_EQ(sizes->CameraSize(), c.narrow ? 7 : 5) << c.aspect;
    EXPECT_FLOAT_EQ(camera->orthographicSize(), c.narrow ? 7 : 5) << c.aspect;
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.narrow ? 0 : 1) << c.aspect;
    // Removes this round's controllers, so that only the next pair acts on the shared camera and
    // scaler.
    engine::Object::DestroyImmediate(sizes->gameObject());
  }
}

TEST_F(LayoutWidgetsTest, TheConverterMapsWorldPointsToTheCanvasCentreThroughTheMainCamera) {
  engine::ui::Camera* camera = MakeMainCamera({0, 0, -10}, 5);  // 20 x 10 world units on a 2:1 screen
  auto* canvas = MakeCanvas();
  auto* scaler = canvas->gameObject()->AddComponent<engine::ui::CanvasScaler>();
  scaler->SetReferencePixelsPerUnit(100);
  // Brings the canvas up to its final size before the converter is built, since the converter
  // keeps an offset from that moment: half of 1000 x 500, or (500, 250).
  engine::ui::Canvas::ForceUpdateCanvases();
  GameCore::UI::WorldPositionToCanvasConverter converter(canvas->rectTransform(), scaler);

  ExpectNear(converter.WorldPosToCanvasPos({0, 0, 0}), {0, 0}, "centre");
  // At 50 pixels per unit, (5, 2.5) lies 250 right of the centre and 125 above it.
  ExpectNear(converter.WorldPosToCanvasPos({5, 2.5f, 0}), {250, 125});
  ExpectNear(converter.WorldPosToCanvasPos({-10, -5, 0}), {-500, -250}, "lower-left corner of the view");

  EXPECT_TRUE(converter.AxisXInBound(0));
  // The limit is half the canvas width, 500 here, and the limit itself is out of bounds on both
  // sides.
  EXPECT_TRUE(converter.AxisXInBound(499.9f));
  EXPECT_FALSE(converter.AxisXInBound(500)) << "strict";
  EXPECT_FALSE(converter.AxisXInBound(-500)) << "strict";
  EXPECT_TRUE(converter.AxisXInBound(-499.9f));

  camera->transform()->SetPosition({3, 0, -10});
  // The camera's x is scaled by the 100 reference pixels per unit and taken off: 400 - 3 * 100 =
  // 100. Its y is 0, so 7 stays as it is.
  ExpectNear(converter.LocationAnchorToCenterOfCamera({400, 7}), {100, 7});

  // The offset is kept from construction; the size is read each time.
  camera->transform()->SetPosition({0, 0, -10});
  engine::ui::Screen::SetResolution(2000, 500);
  engine::ui::Canvas::ForceUpdateCanvases();
  // The world origin is now at (1000, 250) on the screen, and taking off the old offset of (500,
  // 250) leaves (500, 0).
  ExpectNear(converter.WorldPosToCanvasPos({0, 0, 0}), {500, 0});
  // Half of the new width is 1000, so 999 is inside, though the old limit of 500 would have
  // refused it.
  EXPECT_TRUE(converter.AxisXInBound(999));
}

TEST_F(LayoutWidgetsTest, TheGradientColoursTheFirstTwoVerticesAndTheRestApart) {
  auto* canvas = MakeCanvas();
  auto* image = Rect("Image", canvas->transform(), {100, 100}, {50, 50})->gameObject()->AddComponent<engine::ui::Image>();
  image->SetColor({0.2f, 0.4f, 0.6f, 1});
  auto* gradient = image->gameObject()->AddComponent<UIGradient>();
  const UIGradient::Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255};
  // No colours have been set yet, so this reads the defaults: red for the first two vertices and
  // green for the other two.
  auto quad = gradient->QuadColors();
  EXPECT_EQ(quad[0], red);
  EXPECT_EQ(quad[1], red);
  EXPECT_EQ(quad[2], green);
  EXPECT_EQ(quad[3], green);

  gradient->Color1 = {0.5f, 1.5f, -1, 0.2f};
  // 0.5 * 255 = 127.5 rounds up to 128, 1.5 is held at 255, -1 at 0, and 0.2 * 255 is 51.
  EXPECT_EQ(UIGradient::ToColor32(gradient->Color1), (UIGradient::Color32{128, 255, 0, 51})) << "clamped and rounded";

  // Eight vertices, to show that the split is not repeated for each group of four: only the first
  // two take Color1 and the other six are green. The odd starting colour shows that each vertex is
  // overwritten, alpha included.
  std::vector<UIGradient::Color32> mesh(8, UIGradient::Color32{1, 2, 3, 4});
  gradient->ModifyMesh(mesh);
  for (size_t i = 0; i < mesh.size(); ++i) EXPECT_EQ(mesh[i], i < 2 ? UIGradient::ToColor32(gradient->Color1) : green) << i;

  gradient->SetEnabled(false);
  // The image's own colour in bytes is (51, 102, 153, 255), which matches neither gradient colour.
  const UIGradient::Color32 own = UIGradient::ToColor32(image->color());
  for (const auto& vertex : gradient->QuadColors()) EXPECT_EQ(vertex, own) << "a disabled effect leaves the graphic's colour";
}

TEST_F(LayoutWidgetsTest, ALayoutSnapshotCopiesAllEightValuesAndComparesWithinTolerance) {
  auto* canvas = MakeCanvas();
  auto* rect = Rect("Panel", canvas->transform(), {100, 50}, {300, 200});
  // Pivot, scale and rotation are moved off their usual values, so a value the snapshot failed to
  // copy would show up in the comparisons.
  rect->SetPivot({0.25f, 0.75f});
  rect->SetLocalScale({2, 2, 1});
  rect->SetLocalRotation(engine::Quaternion::Euler(0, 0, 30));
  GameCore::UI::LayoutDataKeeper snapshot;
  snapshot.CopyFrom(rect);
  EXPECT_TRUE(snapshot.Equals(rect));
  EXPECT_FALSE(snapshot.Equals(nullptr));

  rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vector2(1e-6f, 0));
  EXPECT_TRUE(snapshot.Equals(rect)) << "within the tolerance";
  rect->SetSizeDelta({301, 200});
  EXPECT_FALSE(snapshot.Equals(rect));
  // The size is put back first, so that the rotation is the only difference left for the next
  // check.
  rect->SetSizeDelta({300, 200});
  rect->SetLocalRotation(engine::Quaternion::Euler(0, 0, 31));
  EXPECT_FALSE(snapshot.Equals(rect));

  auto* other = Rect("Other", canvas->transform(), {0, 0}, {10, 10});
  // `other` starts with a different position and size, so Equals can hold only if CopyTo wrote the
  // values over.
  snapshot.CopyTo(other);
  EXPECT_TRUE(snapshot.Equals(other));
  ExpectNear(other->pivot(), {0.25f, 0.75f});
  ExpectNear(other->localScale(), {2, 2, 1});
}

TEST_F(LayoutWidgetsTest, TheLayoutKeeperAppliesTheSnapshotOfEachNewOrientation) {
  auto* canvas = MakeCanvas();
  auto* rect = Rect("Panel", canvas->transform(), {100, 50}, {300, 200});
  auto* keeper = rect->gameObject()->AddComponent<GameCore::UI::UILayoutKeeper>();
  // Each save takes the rectangle as it stands, so it has to be reshaped between the two: 300 x
  // 200 for landscape, then 200 x 300 for portrait.
  keeper->SaveCurrentToLandscape();
  rect->SetSizeDelta({200, 300});
  rect->SetAnchoredPosition({50, 100});
  keeper->SaveCurrentToPortrait();
  // A size found in neither snapshot, so a later match has to come from the keeper.
  rect->SetSizeDelta({1, 1});

  engine::ui::Screen::SetOrientation(engine::ui::ScreenOrientation::LandscapeLeft);
  engine::Engine::Step();
  EXPECT_TRUE(keeper->landscape.Equals(rect)) << "the first frame always applies one";
  // Disturbed again with the orientation unchanged. The size staying at (1, 1) shows that the
  // keeper acts on a change and does not reapply its snapshot each frame.
  rect->SetSizeDelta({1, 1});
  engine::Engine::Step();
  ExpectNear(rect->sizeDelta(), {1, 1}, "nothing changed, nothing applied");

  engine::ui::Screen::SetOrientation(engine::ui::ScreenOrientation::Portrait);
  engine::Engine::Step();
  EXPECT_TRUE(keeper->portrait.Equals(rect));
  engine::ui::Screen::SetOrientation(engine::ui::ScreenOrientation::PortraitUpsideDown);
  engine::Engine::Step();
  EXPECT_TRUE(keeper->landscape.Equals(rect)) << "every other orientation takes the landscape snapshot";
}

class UIFitterTest : public WidgetTest {
 protected:
  // A 200 x 100 rectangle at the screen centre under a canvas of the given
  // mode, fitting a world object of bounds (2, 1, 1).
  GameCore::UI::UIFitter* MakeFitter(engine::ui::RenderMode mode, GameCore::UI::UIFitter::UpdateType type) {
    camera = MakeMainCamera({0, 0, -10}, 5);
    auto* boundObject = engine::GameObject::Create("Fitted");
    bound = boundObject->AddComponent<GameCore::UI::UIFitterBound>();
    bound->bounds = {2, 1, 1};
    GameCore::UI::UIFitter* fitter = nullptr;
    engine::Build([&] {
      auto* canvas = MakeCanvas();
      canvas->SetRenderMode(mode);
      // Camera and plane distance are set for each mode, so the tests differ only in render mode
      // and update type.
      canvas->SetWorldCamera(camera);
      canvas->SetPlaneDistance(10);
      auto* rect = Rect("Slot", canvas->transform(), {500, 250}, {200, 100});
      fitter = rect->gameObject()->AddComponent<GameCore::UI::UIFitter>();
      // Camera, reference and update type are set before Build finishes, so the fitter has them
      // when it wakes.
      fitter->cam = camera;
      fitter->reference = bound;
      fitter->_updateType = type;
      return canvas->gameObject();
    });
    // The canvas is brought up to date first, so that the fitter's first frame measures the final
    // rectangle.
    engine::ui::Canvas::ForceUpdateCanvases();
    engine::Engine::Step();
    return fitter;
  }

  engine::ui::Camera* camera = nullptr;
  GameCore::UI::UIFitterBound* bound = nullptr;
};

TEST_F(UIFitterTest, OnAnOverlayCanvasTheObjectFillsTheRectangleInFrontOfTheCamera) {
  auto* fitter = MakeFitter(engine::ui::RenderMode::ScreenSpaceOverlay, GameCore::UI::UIFitter::UpdateType::OnStart);
  // The rectangle spans 4 x 2 world units at the screen centre; bounds (2, 1): scale 2.
  ExpectNear(bound->transform()->position(), {0, 0, -10 + 0.3f + 10});
  ExpectNear(bound->transform()->localScale(), {2, 2, 2});
  EXPECT_TRUE(fitter->enabled()) << "OnStart keeps following the rectangle";

  // 100 pixels to the right is 2 world units, the x expected below.
  fitter->rectTransform()->SetAnchoredPosition({600, 250});
  engine::Engine::Step();
  ExpectNear(bound->transform()->position(), {2, 0, 0.3f}, "refitted after the move");
}

TEST_F(UIFitterTest, OnUpdateFitsOnceAndSwitchesItselfOff) {
  auto* fitter = MakeFitter(engine::ui::RenderMode::ScreenSpaceOverlay, GameCore::UI::UIFitter::UpdateType::OnUpdate);
  // MakeFitter has already stepped one frame, which was enough for the single fit and the
  // switch-off.
  EXPECT_FALSE(fitter->enabled());
  ExpectNear(bound->transform()->localScale(), {2, 2, 2});
  fitter->rectTransform()->SetAnchoredPosition({600, 250});
  // The same move that the OnStart fitter follows. Being disabled, this one leaves the object at x
  // = 0.
  engine::Engine::Step();
  ExpectNear(bound->transform()->position(), {0, 0, 0.3f}, "not followed");
}

TEST_F(UIFitterTest, OnACameraCanvasTheScaleComesFromTheWorldCorners) {
  MakeFitter(engine::ui::RenderMode::ScreenSpaceCamera, GameCore::UI::UIFitter::UpdateType::OnStart);
  // The canvas fills the 20 x 10 view at 10 in front of the camera: the
  // rectangle is 4 x 2 world units at the origin; the scale is not divided by the bounds.
  ExpectNear(bound->transform()->localScale(), {2, 2, 2});
  // The plane 10 in front of a camera at z = -10 lies at z = 0, and half the scale of 2 moves the
  // object on to z = 1.
  ExpectNear(bound->transform()->position(), {0, 0, 1}, "pushed half the scale along the camera's view");
}

TEST_F(UIFitterTest, OnAWorldSpaceCanvasNothingIsFitted) {
  MakeFitter(engine::ui::RenderMode::WorldSpace, GameCore::UI::UIFitter::UpdateType::OnStart);
  // The scale is still 1, where the other two modes would have made it 2.
  ExpectNear(bound->transform()->localScale(), {1, 1, 1});
}

}  // namespace
}  // namespace widget_test
