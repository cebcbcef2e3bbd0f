/*
 * Checks how a rectangle's anchors, pivot, size delta and anchored position combine with its
 * parent to give its local rectangle and its place in the world. Most tests hang a child on a 200
 * x 100 parent, whose edges lie 100 and 50 from its centre, so the expected values can be worked
 * out from those numbers. The later tests change the parent, move the child through plain
 * transform calls, or use the size and inset helpers, and check which values are kept and which
 * are recomputed.
 */
#include "tests/platform/ui/UiTest.h"

namespace ui_test {
namespace {

class RectTransformTest : public UiTest {
 protected:
  // A 200 x 100 parent centred on its position.
  RectTransform* Parent(Vector3 position = {}, float scale = 1) {
    // Created without a parent, so the position set below is also its local position and the scale
    // is its whole scale.
    RectTransform* p = RectTransform::Create("Parent");
    p->SetSizeDelta({200, 100});
    p->SetPosition(position);
    p->SetLocalScale({scale, scale, scale});
    return p;
  }
};

// The first five vectors are inputs and the last two members are results. The rect is measured
// from the child's own pivot, the local position from the parent's pivot, and both are before the
// parent's scale.
struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
  Rect rect;
  Vector2 local;
};

TEST_F(RectTransformTest, RectAndLocalPositionFollowAnchorsPivotAndParent) {
  // In the "row" case the anchors span the full 200 width, so a size delta of -40 gives 160. The
  // pivot is on the left edge, which puts the local x at -100 + 20 = -80.
  const LayoutCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 20}, {10, 5}, {-25, -10, 50, 20}, {10, 5}},
      {"lower left", {0, 0}, {0, 0}, {0, 0}, {50, 20}, {10, 5}, {0, 0, 50, 20}, {-90, -45}},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {-90, -45, 180, 90}, {0, 0}},
      {"upper right", {1, 1}, {1, 1}, {1, 1}, {30, 30}, {-5, -5}, {-30, -30, 30, 30}, {95, 45}},
      {"row", {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {-40, 10}, {20, 0}, {0, -5, 160, 10}, {-80, 0}},
  };
  // Being off the origin and scaled by 2 makes local and world values differ. The lower-left case
  // has its first corner at (300, 200) + 2 * (-90, -45) = (120, 110).
  RectTransform* parent = Parent({300, 200}, 2);
  for (const auto& c : cases) {
    RectTransform* rt = RectTransform::Create(c.name, parent);
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchored);
    EXPECT_EQ(rt->rect(), c.rect) << c.name << ": " << rt->rect().ToString();
    ExpectVec(Vector2(rt->localPosition()), c.local, c.name);
    ExpectVec(rt->anchoredPosition(), c.anchored, c.name);
    const auto corners = rt->GetWorldCorners();
    // Bottom left, top left, top right, bottom right, through the parent's scale 2.
    const Vector2 p{300, 200};
    ExpectVec(Vector2(corners[0]), p + (c.local + c.rect.min()) * 2, c.name);
    ExpectVec(Vector2(corners[1]), p + (c.local + Vector2(c.rect.xMin(), c.rect.yMax())) * 2, c.name);
    ExpectVec(Vector2(corners[2]), p + (c.local + c.rect.max()) * 2, c.name);
    ExpectVec(Vector2(corners[3]), p + (c.local + Vector2(c.rect.xMax(), c.rect.yMin())) * 2, c.name);
  }
}

TEST_F(RectTransformTest, OffsetsMoveOneEdgeOnly) {
  RectTransform* rt = RectTransform::Create("Child", Parent());
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({-20, -10});
  // With a centred pivot the size delta of (-20, -10) is shared equally, which insets each side by
  // 10 and 5. The maximum offset is negative because it points inwards from the upper-right
  // corner.
  ExpectVec(rt->offsetMin(), {10, 5});
  ExpectVec(rt->offsetMax(), {-10, -5});
  rt->SetOffsetMin({20, 10});
  auto c = rt->GetWorldCorners();
  // The parent's corner (-100, -50) plus the new offset (20, 10). Size and anchored position both
  // have to change for the opposite corner to stay put.
  ExpectVec(Vector2(c[0]), {-80, -40}, "lower left moved");
  ExpectVec(Vector2(c[2]), {90, 45}, "upper right kept");
  rt->SetOffsetMax({0, 0});
  c = rt->GetWorldCorners();
  ExpectVec(Vector2(c[0]), {-80, -40}, "lower left kept");
  ExpectVec(Vector2(c[2]), {100, 50}, "upper right on the parent's corner");
}

TEST_F(RectTransformTest, ParentResizeKeepsAnchoredPositionsAndStretchesChildren) {
  RectTransform* parent = Parent();
  RectTransform* corner = RectTransform::Create("Corner", parent);
  corner->SetAnchors({1, 0}, {1, 0});
  corner->SetAnchoredPosition({-10, 10});
  RectTransform* fill = RectTransform::Create("Fill", parent);
  fill->SetAnchors({0, 0}, {1, 1});
  fill->SetSizeDelta({0, 0});
  RectTransform* inFill = RectTransform::Create("InFill", fill);
  inFill->SetAnchors({0, 1}, {0, 1});
  inFill->SetAnchoredPosition({5, -5});

  // The resize comes after the children are set up, so the results below depend on the parent's
  // change reaching them.
  parent->SetSizeDelta({400, 300});
  ExpectVec(corner->anchoredPosition(), {-10, 10});
  // The anchored corner is now (200, -150), and adding (-10, 10) gives (190, -140).
  ExpectVec(Vector2(corner->localPosition()), {190, -140}, "follows the lower-right corner");
  EXPECT_EQ(fill->rect().size(), Vector2(400, 300));
  // The stretched parent's upper-left corner is at (-200, 150), to which (5, -5) is added. Its own
  // size was never set directly, so the change has to pass through two levels.
  ExpectVec(Vector2(inFill->position()), {-195, 145}, "grandchild follows the stretched parent's corner");
}

TEST_F(RectTransformTest, MovingThroughThePlainTransformMovesTheAnchoredPosition) {
  RectTransform* rt = RectTransform::Create("Child", Parent({50, 50}));
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPosition({60, 70, 0});
  // The anchor point is the parent's lower-left corner at (-50, 0) in world space.
  ExpectVec(rt->anchoredPosition(), {110, 70});
  rt->SetAnchoredPosition({0, 0});
  ExpectVec(Vector2(rt->position()), {-50, 0});
}

TEST_F(RectTransformTest, ReparentingKeepsWorldPlaceOrAnchoredPosition) {
  RectTransform* a = Parent({0, 0});
  RectTransform* b = Parent({500, 0});
  // The pivot moves to the lower-left corner while the position stays at (500, 0), so b now covers
  // 500 to 700 across and 0 to 100 up.
  b->SetPivot({0, 0});
  RectTransform* kept = RectTransform::Create("World", a);
  kept->SetAnchoredPosition({10, 10});
  kept->SetParent(b, true);
  ExpectVec(Vector2(kept->position()), {10, 10}, "world position kept");
  ExpectVec(kept->anchoredPosition(), {-590, -40}, "relative to b's centre anchor at (600, 50)");

  RectTransform* local = RectTransform::Create("Local", a);
  local->SetAnchoredPosition({10, 10});
  // With false the anchored position is kept instead, so the child jumps to b's centre plus (10,
  // 10).
  local->SetParent(b, false);
  ExpectVec(local->anchoredPosition(), {10, 10});
  ExpectVec(Vector2(local->position()), {610, 60});
}

TEST_F(RectTransformTest, ACreatedChildSitsOnItsAnchorsUnderAnyParentPivot) {
  RectTransform* parent = Parent();
  parent->SetPivot({0, 0});
  RectTransform* child = RectTransform::Create("Child", parent);
  ExpectVec(child->anchoredPosition(), {0, 0});
  // Local positions count from the parent's pivot, here its lower-left corner, so the centre is at
  // half the size and not at zero.
  ExpectVec(Vector2(child->localPosition()), {100, 50}, "the parent's centre");
}

TEST_F(RectTransformTest, SizeAndInsetHelpers) {
  RectTransform* rt = RectTransform::Create("Child", Parent());
  rt->SetAnchors({0.25f, 0}, {0.75f, 1});
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
  EXPECT_FLOAT_EQ(rt->rect().width, 150);
  // The anchors span half the parent's width, 100, and the size delta holds only the difference to
  // the requested 150.
  EXPECT_FLOAT_EQ(rt->sizeDelta().x, 50);
  // The parent's top edge is at 50, so the child runs from 40 down to 10, although it was
  // stretched vertically before.
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 30);
  const auto c = rt->GetWorldCorners();
  EXPECT_NEAR(c[1].y, 40, 1e-3f) << "top edge 10 below the parent's";
  EXPECT_NEAR(c[0].y, 10, 1e-3f);
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 20);
  // The left edge is -100 + 5 and the right edge lies 20 further on.
  EXPECT_NEAR(rt->GetWorldCorners()[0].x, -95, 1e-3f);
  EXPECT_NEAR(rt->GetWorldCorners()[2].x, -75, 1e-3f);
}

TEST_F(RectTransformTest, ContainsWorldPointExcludesZeroScale) {
  RectTransform* rt = Parent();
  EXPECT_TRUE(rt->ContainsWorldPoint({99, 49, 0}));
  EXPECT_FALSE(rt->ContainsWorldPoint({101, 0, 0}));
  // The point tested next is the centre itself, which still coincides with the collapsed
  // rectangle. It must be refused because nothing is left to hit.
  rt->SetLocalScale({0, 0, 1});
  EXPECT_FALSE(rt->ContainsWorldPoint({0, 0, 0}));
}

}  // namespace
}  // namespace ui_test
