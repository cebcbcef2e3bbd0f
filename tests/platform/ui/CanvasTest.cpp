/*
 * Checks how canvases are sized, placed, ordered and faded. The tests build small trees of
 * rectangles under canvases, change one setting at a time and read back the scale factor, world
 * corners, draw order or visibility. For an overlay canvas world units are screen pixels, so its
 * corners can be compared with the screen directly; a camera canvas takes its corners from the
 * camera's view instead.
 */
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/CanvasScaler.h"
#include "platform/ui/core/UIInspector.h"
#include "tests/platform/ui/UiTest.h"

namespace ui_test {
namespace {

class CanvasTest : public UiTest {};

TEST_F(CanvasTest, AnOverlayCanvasCoversTheScreenInReferencePixels) {
  Canvas* canvas = MakeCanvas();
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({800, 400});
  RectTransform* rt = canvas->rectTransform();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.25f);
  EXPECT_EQ(rt->rect().size(), Vector2(800, 400));
  RectTransform* corner = RectTransform::Create("Corner", rt);
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  corner->SetSizeDelta({80, 40});
  const auto c = corner->GetWorldCorners();
  ExpectVec(c[2], {1000, 500, 0}, "the screen's upper-right pixel");
  ExpectVec(c[0], {900, 450, 0}, "80 x 40 reference pixels are 100 x 50 screen pixels");
  Screen::SetResolution(1600, 800);
  Engine::Step();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
  // The corner stays pinned to the upper right while its size follows the factor: 1600 - 80 x 2 =
  // 1440 and 800 - 40 x 2 = 720.
  ExpectVec(corner->GetWorldCorners()[0], {1440, 720, 0});
}

TEST_F(CanvasTest, TheScalerMatchesWidthHeightOrABlend) {
  struct Case {
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode match;
    float weight;
    float expected;
  };
  using M = CanvasScaler::ScreenMatchMode;
  using S = CanvasScaler::ScaleMode;
  // On a 1000 x 500 screen the width ratio is 1000 / 800 = 1.25 and the height ratio 500 / 600 =
  // 0.833. Expand takes the smaller and Shrink the larger. Weight 0.5 gives their geometric mean,
  // about 1.021, which the tolerance tells apart from the plain average of 1.042.
  const Case cases[] = {
      {S::ScaleWithScreenSize, M::MatchWidthOrHeight, 0, 1.25f},
      {S::ScaleWithScreenSize, M::MatchWidthOrHeight, 1, 500.0f / 600},
      {S::ScaleWithScreenSize, M::MatchWidthOrHeight, 0.5f, std::sqrt(1.25f * 500.0f / 600)},
      {S::ScaleWithScreenSize, M::Expand, 0, 500.0f / 600},
      {S::ScaleWithScreenSize, M::Shrink, 0, 1.25f},
      {S::ConstantPhysicalSize, M::Expand, 0, 320.0f / 72},
  };
  auto* scaler = MakeCanvas()->gameObject()->AddComponent<CanvasScaler>();
  scaler->SetReferenceResolution({800, 600});
  for (const auto& c : cases) {
    scaler->SetUiScaleMode(c.mode);
    scaler->SetScreenMatchMode(c.match);
    scaler->SetMatchWidthOrHeight(c.weight);
    EXPECT_NEAR(scaler->ComputeScaleFactor({1000, 500}, Screen::dpi()), c.expected, 1e-4f)
        << static_cast<int>(c.mode) << "/" << static_cast<int>(c.match) << "/" << c.weight;
  }
}

TEST_F(CanvasTest, ACameraCanvasFillsTheCamerasView) {
  Camera* cam = MakeMainCamera({3, 2, -10}, 5);
  auto* canvas = RectTransform::Create<Canvas>("CameraCanvas");
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(cam);
  canvas->SetPlaneDistance(4);
  // The view is 20 x 10 units around (3, 2), so it runs from -7 to 13 across and from -3 to 7
  // upwards; the plane lies at -10 + 4 = -6.
  const auto c = canvas->rectTransform()->GetWorldCorners();
  ExpectVec(c[0], {-7, -3, -6});
  ExpectVec(c[2], {13, 7, -6});
  ExpectVec(cam->WorldToScreenPoint(c[2]), {1000, 500, 4});
  canvas->SetWorldCamera(nullptr);
  EXPECT_EQ(canvas->effectiveRenderMode(), RenderMode::ScreenSpaceOverlay) << "no camera: drawn over the screen";
}

TEST_F(CanvasTest, CanvasesAreDrawnWorldFirstThenOverlaysBySortingOrder) {
  Camera* cam = MakeMainCamera();
  Canvas* top = MakeCanvas("Top", 3);
  Canvas* low = MakeCanvas("Low", -1);
  Canvas* same = MakeCanvas("SameAsTop", 3);
  auto* world = RectTransform::Create<Canvas>("World");
  world->SetRenderMode(RenderMode::WorldSpace);
  world->SetWorldCamera(cam);
  Canvas* nested = RectTransform::Create<Canvas>("Nested", low->transform());
  (void)nested;
  // The two canvases of order 3 keep the order in which they were created, and the nested one is
  // absent because only roots are listed.
  EXPECT_EQ(Canvas::RootCanvasesInDrawOrder(), (std::vector<Canvas*>{world, low, top, same}));
  EXPECT_EQ(nested->rootCanvas(), low);
  EXPECT_EQ(nested->sortingOrder(), -1) << "inherited from the root";
}

TEST_F(CanvasTest, GroupsCombineAlphaDownTheTreeUntilOneIgnoresItsParents) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = RectTransform::Create("Panel", canvas->transform());
  RectTransform* item = RectTransform::Create("Item", panel);
  RectTransform* label = RectTransform::Create("Label", item);
  panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  auto* itemGroup = item->gameObject()->AddComponent<CanvasGroup>();
  itemGroup->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(UIInspector::GroupAlpha(label->gameObject()), 0.25f);
  // Ignoring the parents drops the panel's 0.5 from the product, leaving the item's own 0.5
  // instead of 0.5 x 0.5 = 0.25.
  itemGroup->SetIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(UIInspector::GroupAlpha(label->gameObject()), 0.5f);
  itemGroup->SetAlpha(0);
  EXPECT_FALSE(UIInspector::IsVisible(label->gameObject()));
  // With the item's group off the panel's 0.5 counts again, so the label shows although the
  // group's alpha is still 0.
  itemGroup->SetEnabled(false);
  EXPECT_TRUE(UIInspector::IsVisible(label->gameObject())) << "a disabled group has no effect";
  canvas->SetEnabled(false);
  EXPECT_FALSE(UIInspector::IsVisible(label->gameObject()));
  canvas->SetEnabled(true);
  EXPECT_EQ(UIInspector::DrawOrder(canvas),
            (std::vector<GameObject*>{canvas->gameObject(), panel->gameObject(), item->gameObject(), label->gameObject()}));
}

}  // namespace
}  // namespace ui_test
