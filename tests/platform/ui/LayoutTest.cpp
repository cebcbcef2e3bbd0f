/*
 * Checks automatic layout by building a group under a canvas, letting a frame step or a forced
 * rebuild place its children, and comparing their rectangles with sums worked out by hand.
 * Rectangles are measured from the parent's top-left corner with y downwards, the direction in
 * which the groups stack. Several tests then change one thing and step again, to show which
 * changes cause a new placement and which leave children where they are. The sizes that groups,
 * texts and layout elements report are checked as well, since placement is computed from them.
 */
#include "platform/ui/graphics/Text.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/GridLayoutGroup.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/layout/LayoutUtility.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"
#include "tests/platform/ui/UiTest.h"

namespace ui_test {
namespace {

class LayoutTest : public UiTest {
 protected:
  RectTransform* Group(Vector2 size) {
    RectTransform* g = RectTransform::Create("Group", MakeCanvas()->transform());
    g->SetSizeDelta(size);
    return g;
  }
  // A negative width means the children get no LayoutElement at all, so tests that later fetch one
  // must pass a width. Numbering starts at Child0 on each call, so a second call under the same
  // parent repeats names; use the returned pointers to tell children apart.
  static std::vector<RectTransform*> Children(RectTransform* parent, int n, float preferredWidth = -1) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < n; ++i) {
      RectTransform* c = RectTransform::Create("Child" + std::to_string(i), parent);
      if (preferredWidth >= 0) c->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(preferredWidth);
      out.push_back(c);
    }
    return out;
  }
  // The child's rectangle measured from the parent's top-left corner, y downwards.
  static engine::Rect Placed(const RectTransform* child) {
    // Corners run bottom left, top left, top right, bottom right, so index 1 is the origin here
    // and subtracting the child's y from the parent's turns the axis downwards. The cast requires
    // the child's parent to be a RectTransform.
    const auto pc = static_cast<const RectTransform*>(child->parent())->GetWorldCorners();
    const auto cc = child->GetWorldCorners();
    return {cc[1].x - pc[1].x, pc[1].y - cc[1].y, cc[2].x - cc[1].x, cc[1].y - cc[0].y};
  }
  static void ExpectPlaced(const RectTransform* child, engine::Rect expected) {
    const engine::Rect r = Placed(child);
    EXPECT_NEAR(r.x, expected.x, 1e-3f) << child->name();
    EXPECT_NEAR(r.y, expected.y, 1e-3f) << child->name();
    EXPECT_NEAR(r.width, expected.width, 1e-3f) << child->name();
    EXPECT_NEAR(r.height, expected.height, 1e-3f) << child->name();
  }
};

TEST_F(LayoutTest, HorizontalGroupSharesTheRoomAmongExpandingChildren) {
  RectTransform* g = Group({300, 100});
  auto* h = g->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->SetPadding({10, 10, 5, 5});
  h->SetSpacing(10);
  auto kids = Children(g, 3);
  Engine::Step();
  // Of the 300 units, 20 go to padding and 20 to the two gaps, leaving 260 for three children.
  // Each later child starts one width plus 10 further right.
  const float w = 260.0f / 3;
  ExpectPlaced(kids[0], {10, 5, w, 90});
  ExpectPlaced(kids[1], {20 + w, 5, w, 90});
  ExpectPlaced(kids[2], {30 + 2 * w, 5, w, 90});
  // The children have no minimum of their own, so only padding and gaps remain: 20 + 2 * 10.
  EXPECT_FLOAT_EQ(h->minWidth(), 40);
}

TEST_F(LayoutTest, HorizontalGroupAlignsPreferredSizesWithoutExpansion) {
  RectTransform* g = Group({300, 100});
  auto* h = g->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->SetPadding({10, 10, 0, 0});
  h->SetSpacing(10);
  h->SetChildForceExpandWidth(false);
  h->SetChildForceExpandHeight(false);
  // The group must not control the height here, or it would overwrite the 40 that the children are
  // given below.
  h->SetChildControlHeight(false);
  h->SetChildAlignment(TextAnchor::MiddleCenter);
  auto kids = Children(g, 3, 50);
  for (auto* k : kids) k->SetSizeDelta({0, 40});
  LayoutRebuilder::ForceRebuildLayoutImmediate(g);
  // The row needs 20 + 3 * 50 + 2 * 10 = 190 of 300. Half of the spare 110 plus the left padding
  // of 10 gives 65, and each following child is 60 further on. Vertically (100 - 40) / 2 = 30.
  ExpectPlaced(kids[0], {65, 30, 50, 40});
  ExpectPlaced(kids[1], {125, 30, 50, 40});
  ExpectPlaced(kids[2], {185, 30, 50, 40});
  EXPECT_FLOAT_EQ(h->preferredWidth(), 190);
}

TEST_F(LayoutTest, VerticalGroupWithFitterSizesItselfToItsTexts) {
  RectTransform* g = Group({200, 10});
  // With the pivot on the top edge the fitter's new height extends downwards and the top stays in
  // place.
  g->SetPivot({0.5f, 1});
  auto* v = g->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->SetPadding({0, 0, 10, 10});
  v->SetSpacing(5);
  v->SetChildForceExpandHeight(false);
  g->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  std::vector<Text*> texts;
  for (int i = 0; i < 3; ++i) {
    texts.push_back(RectTransform::Create<Text>("Label" + std::to_string(i), g));
    texts.back()->SetText("abc");
    texts.back()->SetFontSize(20);
  }
  Engine::Step();
  // Padding 20, three lines of 20 and two gaps of 5 make 90. The third text starts at 10 + 2 * (20
  // + 5) = 60.
  EXPECT_FLOAT_EQ(g->rect().height, 90);
  ExpectPlaced(texts[2]->rectTransform(), {0, 60, 200, 20});
  texts[1]->SetText("two\nlines");
  Engine::Step();
  // The second text now needs two lines, 40 instead of 20, so the group grows by 20 and the text
  // below it moves down by the same amount.
  EXPECT_FLOAT_EQ(g->rect().height, 110) << "a text change marks the layout";
  ExpectPlaced(texts[2]->rectTransform(), {0, 80, 200, 20});
}

TEST_F(LayoutTest, ChildrenAddedSwitchedOffOrIgnoredChangeTheLayout) {
  RectTransform* g = Group({300, 50});
  auto* h = g->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->SetChildForceExpandWidth(false);
  auto kids = Children(g, 2, 100);
  Engine::Step();
  ExpectPlaced(kids[1], {100, 0, 100, 50});
  // An inactive child gives up its slot as well as its gap, so the second child moves to the left
  // edge.
  kids[0]->gameObject()->SetActive(false);
  Engine::Step();
  ExpectPlaced(kids[1], {0, 0, 100, 50});
  auto more = Children(g, 1, 30);
  Engine::Step();
  ExpectPlaced(more[0], {100, 0, 30, 50});
  // An ignored child stays active but takes no room, which leaves the new child as the only one
  // laid out.
  kids[1]->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  Engine::Step();
  ExpectPlaced(more[0], {0, 0, 30, 50});
  // Reordering the ignored child must not matter, while the new preferred width must still take
  // effect in the same step.
  kids[1]->gameObject()->transform()->SetAsLastSibling();
  more[0]->GetComponent<LayoutElement>()->SetPreferredWidth(60);
  Engine::Step();
  ExpectPlaced(more[0], {0, 0, 60, 50});
}

TEST_F(LayoutTest, LayoutLeavesDrivenChildrenAloneUntilSomethingChanges) {
  RectTransform* g = Group({300, 50});
  g->gameObject()->AddComponent<HorizontalLayoutGroup>()->SetChildForceExpandWidth(false);
  auto kids = Children(g, 2, 100);
  Engine::Step();
  // Moving up by 40 reads as -40 in Placed, whose y runs downwards. A group that laid out again on
  // each frame would undo the move at once.
  kids[0]->SetAnchoredPosition(kids[0]->anchoredPosition() + Vector2(0, 40));  // an animation moves it
  Engine::RunFrames(3);
  EXPECT_NEAR(Placed(kids[0]).y, -40, 1e-3f);
  // Resizing the group marks it for layout, and the rebuild then overwrites the position set by
  // hand.
  g->SetSizeDelta({300, 60});
  Engine::Step();
  EXPECT_NEAR(Placed(kids[0]).y, 0, 1e-3f) << "placed again once the group changed";
}

struct GridCase {
  const char* name;
  GridLayoutGroup::Corner corner;
  GridLayoutGroup::Axis axis;
  std::vector<Vector2> cells;  // column, row of each child
};

TEST_F(LayoutTest, GridPlacesCellsFromItsStartCorner) {
  // Five children in a grid of two columns and three rows leave one cell empty, which shows the
  // fill order. From the lower right, the first child takes column 1 of row 2 and the fifth takes
  // column 1 of row 0.
  const GridCase cases[] = {
      {"upper left, rows", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
       {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
      {"lower right, rows", GridLayoutGroup::Corner::LowerRight, GridLayoutGroup::Axis::Horizontal,
       {{1, 2}, {0, 2}, {1, 1}, {0, 1}, {1, 0}}},
      {"upper left, columns", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical,
       {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}},
  };
  for (const auto& c : cases) {
    RectTransform* g = Group({400, 400});
    auto* grid = g->gameObject()->AddComponent<GridLayoutGroup>();
    // Padding is given as left, right, top, bottom, so only the left and top edges are inset by 5.
    grid->SetPadding({5, 0, 5, 0});
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 10});
    grid->SetStartCorner(c.corner);
    grid->SetStartAxis(c.axis);
    // The fixed count limits the axis being filled: two columns when going along rows, three rows
    // when going down columns. Both give the same 2 x 3 grid.
    grid->SetConstraint(c.axis == GridLayoutGroup::Axis::Horizontal ? GridLayoutGroup::Constraint::FixedColumnCount
                                                                    : GridLayoutGroup::Constraint::FixedRowCount);
    grid->SetConstraintCount(c.axis == GridLayoutGroup::Axis::Horizontal ? 2 : 3);
    auto kids = Children(g, 5);
    LayoutRebuilder::ForceRebuildLayoutImmediate(g);
    for (size_t i = 0; i < kids.size(); ++i) {
      SCOPED_TRACE(std::string(c.name) + " child " + std::to_string(i));
      // A cell and its gap take 110 across and 60 down, so column 1 of row 2 lands at (115, 125).
      ExpectPlaced(kids[i], {5 + 110 * c.cells[i].x, 5 + 60 * c.cells[i].y, 100, 50});
    }
    // Removes the group at once rather than later, so the next case starts without it.
    Object::DestroyImmediate(g->gameObject());
  }
}

TEST_F(LayoutTest, FlexibleGridFitsColumnsAndReportsItsSize) {
  RectTransform* g = Group({350, 400});
  auto* grid = g->gameObject()->AddComponent<GridLayoutGroup>();
  grid->SetCellSize({100, 100});
  grid->SetSpacing({10, 10});
  grid->SetChildAlignment(TextAnchor::UpperCenter);
  auto kids = Children(g, 4);
  Engine::Step();
  // Three columns fit, (350 + 10) / 110, and are centred: (350 - 320) / 2.
  ExpectPlaced(kids[0], {15, 0, 100, 100});
  ExpectPlaced(kids[2], {235, 0, 100, 100});
  ExpectPlaced(kids[3], {15, 110, 100, 100});
  // The preferred width does not follow the three columns in use: it asks for a squarish grid, 2 *
  // 100 + 10. The height does use the real width, where four children in three columns need two
  // rows.
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(g), 210) << "two columns for four children";
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(g), 210) << "two rows of three columns";
  // A count of zero would leave no column or row to fill, so it is raised to one.
  grid->SetConstraintCount(0);
  EXPECT_EQ(grid->constraintCount(), 1);
}

// A group of its own, built on the base's helpers as a derived grid would be.
class DiagonalLayout : public LayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override {
    // The base call has to come before rectChildren() is read. The other three passes use that
    // list as it stands and do not call the base again.
    LayoutGroup::CalculateLayoutInputHorizontal();
    const float n = static_cast<float>(rectChildren().size());
    // Minimum and preferred size are both 20 per child. The last argument selects the axis, 0 for
    // horizontal and 1 for vertical.
    SetLayoutInputForAxis(n * 20, n * 20, -1, 0);
  }
  void CalculateLayoutInputVertical() override {
    const float n = static_cast<float>(rectChildren().size());
    SetLayoutInputForAxis(n * 20, n * 20, -1, 1);
  }
  void SetLayoutHorizontal() override {
    // The alignment decides where the block of children begins. With three children it is 60 long,
    // so in a group 100 wide aligned to the right it starts at 40.
    const float start = GetStartOffset(0, rectChildren().size() * 20.0f);
    for (size_t i = 0; i < rectChildren().size(); ++i) SetChildAlongAxis(rectChildren()[i], 0, start + i * 20.0f, 20);
  }
  void SetLayoutVertical() override {
    const float start = GetStartOffset(1, rectChildren().size() * 20.0f);
    for (size_t i = 0; i < rectChildren().size(); ++i) SetChildAlongAxis(rectChildren()[i], 1, start + i * 20.0f, 20);
  }
  // The new value always differs from the old one, so the property counts as changed. No placement
  // code reads step_; the call serves only to request a layout.
  void Change() { SetProperty(step_, step_ + 1); }

 private:
  int step_ = 0;
};

TEST_F(LayoutTest, DerivedGroupsUseTheBasePlacementHelpers) {
  RectTransform* g = Group({100, 100});
  auto* d = g->gameObject()->AddComponent<DiagonalLayout>();
  d->SetChildAlignment(TextAnchor::LowerRight);
  auto kids = Children(g, 3);
  Engine::Step();
  // Child i sits at 40 + 20 * i on both axes, so the third is at 80 and ends exactly on the
  // lower-right corner.
  ExpectPlaced(kids[0], {40, 40, 20, 20});
  ExpectPlaced(kids[2], {80, 80, 20, 20});
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(g), 60);
  // Changing a child's position does not mark the group, so the step after it must leave the child
  // where it was put.
  kids[0]->SetAnchoredPosition({0, 0});
  Engine::Step();
  EXPECT_FALSE(Placed(kids[0]).x == 40) << "nothing changed, nothing placed";
  d->Change();
  Engine::Step();
  ExpectPlaced(kids[0], {40, 40, 20, 20});
}

TEST_F(LayoutTest, LayoutPropertiesComeFromTheHighestPriority) {
  RectTransform* rt = RectTransform::Create("Label", MakeCanvas()->transform());
  auto* text = rt->gameObject()->AddComponent<Text>();
  text->SetText("héllo");
  text->SetFontSize(10);
  // The width is 5 * 10 / 2 = 25. Counting the six UTF-8 bytes would give 30.
  EXPECT_FLOAT_EQ(text->preferredWidth(), 25) << "five code points at half the font size";
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 25);
  auto* element = rt->gameObject()->AddComponent<LayoutElement>();
  element->SetPreferredWidth(10);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 10) << "the element's priority 1 wins";
  element->SetMinWidth(40);
  // The element still prefers 10, but the result is the larger of minimum and preferred width.
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 40) << "never below the minimum";
  // A disabled element no longer takes part, minimum included, and the text's own 25 shows through
  // again.
  element->SetEnabled(false);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 25);
  text->SetText("<b>bold</b>\n<color=#ff0000>ab</color>");
  // The widest line is "bold", 4 * 10 / 2 = 20. Two lines of 10 make the height 20 as well.
  EXPECT_FLOAT_EQ(text->preferredWidth(), 20) << "tags are not counted";
  EXPECT_FLOAT_EQ(text->preferredHeight(), 20);
}

}  // namespace
}  // namespace ui_test
