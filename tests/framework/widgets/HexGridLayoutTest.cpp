/*
 * Checks where a hexagonal grid puts its cells and what size it asks for. MakeGrid hangs a 400 x
 * 400 group from the canvas's top-left corner, the tests set its options, and Rebuild lays it out
 * at once. Corner then turns each cell's position back into a distance from the group's top-left
 * corner, so the expected values can be read as rows and columns. The requested size is compared
 * with that of a plain grid.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/ui/layout/HexGridLayout.h"
#include "platform/ui/layout/GridLayoutGroup.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "tests/framework/widgets/WidgetTest.h"

namespace widget_test {
namespace {

using GameCore::UI::HexGridLayout;

class HexGridLayoutTest : public WidgetTest {
 protected:
  // A group of `children` cells, its rectangle 400 x 400 hanging from the
  // canvas's top-left corner.
  HexGridLayout* MakeGrid(int children) {
    auto* canvas = MakeCanvas();
    auto* rect = engine::ui::RectTransform::Create("Grid", canvas->transform());
    // Anchor and pivot are both the top-left corner, so a zero anchored position puts the two
    // corners together.
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({400, 400});
    rect->SetAnchoredPosition({0, 0});
    auto* grid = rect->gameObject()->AddComponent<HexGridLayout>();
    for (int i = 0; i < children; ++i) {
      auto* child = engine::ui::RectTransform::Create("Cell" + std::to_string(i), rect);
      // Adds to the list without clearing it, so a test that builds several grids has to empty it
      // between them.
      cells.push_back(child);
    }
    return grid;
  }

  void Rebuild(HexGridLayout* grid) { engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(grid->rectTransform()); }

  // The cell's top-left corner measured from the group's top-left corner, y downwards.
  engine::Vector2 Corner(int i) const {
    const auto* cell = cells[i];
    const engine::Vector2 size = cell->sizeDelta();
    const engine::Vector2 pos = cell->anchoredPosition();
    // Removes the pivot's share of the size and flips y. A 100 x 100 cell with a centred pivot at
    // (50, -50) gives x = 50 - 50 = 0 and y = -(-50 + 50) = 0. This holds only while the cell is
    // anchored at the group's top-left corner.
    return {pos.x - size.x * cell->pivot().x, -(pos.y + size.y * (1 - cell->pivot().y))};
  }

  std::vector<engine::ui::RectTransform*> cells;
};

TEST_F(HexGridLayoutTest, OddRowsSitHalfAPitchToTheRight) {
  HexGridLayout* grid = MakeGrid(5);
  grid->SetConstraint(HexGridLayout::Constraint::FixedColumnCount);
  grid->SetConstraintCount(2);
  // With 100 x 100 cells, the fourth child is in row 1, column 1: x = 55 + 110 = 165 and y = 120.
  // The fifth is in row 2, which is even, so it starts at x = 0 again.
  grid->SetSpacing({10, 20});
  Rebuild(grid);
  // pitch (110, 120); odd rows + 55
  const std::vector<engine::Vector2> expected = {{0, 0}, {110, 0}, {55, 120}, {165, 120}, {0, 240}};
  for (int i = 0; i < 5; ++i) {
    ExpectNear(Corner(i), expected[i], "cell " + std::to_string(i));
    ExpectNear(cells[i]->sizeDelta(), {100, 100});
    ExpectNear(cells[i]->anchorMin(), {0, 1});
    ExpectNear(cells[i]->anchorMax(), {0, 1});
  }
}

TEST_F(HexGridLayoutTest, TheShiftFollowsTheRowAsPlacedFromTheTop) {
  struct Case {
    HexGridLayout::Corner corner;
    // With two columns this sets the number of rows, and so whether the bottom row is an odd,
    // shifted one: 4 children make 2 rows, 5 make 3.
    int children;
    engine::Vector2 firstCell;
  };
  const std::vector<Case> cases = {
      {HexGridLayout::Corner::LowerLeft, 4, {50, 100}},   // 2 rows: the first child lands in row 1, shifted
      {HexGridLayout::Corner::LowerLeft, 5, {0, 200}},    // 3 rows: row 2, not shifted
      {HexGridLayout::Corner::UpperRight, 4, {100, 0}},   // row 0, last column
      {HexGridLayout::Corner::LowerRight, 4, {150, 100}}, // row 1, last column, shifted right as well
  };
  for (const Case& c : cases) {
    // The previous round's cells were destroyed with their canvas, and Corner(0) has to mean the
    // first cell of the new grid.
    cells.clear();
    HexGridLayout* grid = MakeGrid(c.children);
    grid->SetConstraint(HexGridLayout::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    grid->SetStartCorner(c.corner);
    Rebuild(grid);
    ExpectNear(Corner(0), c.firstCell, "corner " + std::to_string(static_cast<int>(c.corner)) + ", " +
                                           std::to_string(c.children) + " children");
    // The grid's parent is the canvas, so this removes the whole tree before the next case builds
    // its own.
    engine::Object::DestroyImmediate(grid->rectTransform()->parent()->gameObject());
  }
}

TEST_F(HexGridLayoutTest, AVerticalStartAxisFillsColumnsFirst) {
  HexGridLayout* grid = MakeGrid(5);
  grid->SetConstraint(HexGridLayout::Constraint::FixedRowCount);
  grid->SetConstraintCount(2);
  // Children now run down each column, but the shift still goes by row. Child 1 is in row 1,
  // column 0, at (50, 100), and child 2 is in row 0, column 1, at (100, 0).
  grid->SetStartAxis(HexGridLayout::Axis::Vertical);
  Rebuild(grid);
  const std::vector<engine::Vector2> expected = {{0, 0}, {50, 100}, {100, 0}, {150, 100}, {200, 0}};
  for (int i = 0; i < 5; ++i) ExpectNear(Corner(i), expected[i], "cell " + std::to_string(i));
}

TEST_F(HexGridLayoutTest, AFlexibleGridTakesAsManyColumnsAsFit) {
  HexGridLayout* grid = MakeGrid(5);
  grid->SetCellSize({150, 100});
  // Three columns would need 450. The pitch is 150, so row 1 is shifted by 75 and its cells start
  // at 75 and 225.
  Rebuild(grid);  // 400 wide: two columns
  const std::vector<engine::Vector2> expected = {{0, 0}, {150, 0}, {75, 100}, {225, 100}, {0, 200}};
  for (int i = 0; i < 5; ++i) ExpectNear(Corner(i), expected[i], "cell " + std::to_string(i));
}

TEST_F(HexGridLayoutTest, TheConstraintCountIsAtLeastOne) {
  HexGridLayout* grid = MakeGrid(0);
  EXPECT_EQ(grid->constraintCount(), 2);
  // Zero and negative counts are raised to 1, so the grid is never told to use no columns or rows.
  for (int value : {0, -3}) {
    grid->SetConstraintCount(value);
    EXPECT_EQ(grid->constraintCount(), 1) << value;
  }
  grid->SetConstraintCount(4);
  EXPECT_EQ(grid->constraintCount(), 4);
}

TEST_F(HexGridLayoutTest, ThePreferredSizeIsThatOfThePlainGrid) {
  HexGridLayout* grid = MakeGrid(5);
  grid->SetConstraint(HexGridLayout::Constraint::FixedColumnCount);
  grid->SetConstraintCount(2);
  grid->SetSpacing({10, 20});
  // The sides add up to 5 + 7 = 12 across and 3 + 4 = 7 down, the constants used in the expected
  // sizes below.
  grid->SetPadding({5, 7, 3, 4});

  auto* plainRect = engine::ui::RectTransform::Create("Plain", grid->rectTransform()->parent());
  plainRect->SetSizeDelta({400, 400});
  auto* plain = plainRect->gameObject()->AddComponent<engine::ui::GridLayoutGroup>();
  plain->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
  plain->SetConstraintCount(2);
  plain->SetSpacing({10, 20});
  plain->SetPadding({5, 7, 3, 4});
  // These cells are not added to `cells`, so Corner still refers to the hexagonal grid.
  for (int i = 0; i < 5; ++i) engine::ui::RectTransform::Create("Cell", plainRect);

  for (auto* group : std::vector<engine::ui::LayoutGroup*>{grid, plain}) {
    // The preferred sizes are worked out by these two calls, so they have to run before the
    // getters are read.
    group->CalculateLayoutInputHorizontal();
    group->CalculateLayoutInputVertical();
  }
  // Two columns of pitch 110 without the last gap, plus padding: 222. The height is 7 + 360 - 20 =
  // 347 for three rows. The row shift is not counted in either.
  EXPECT_FLOAT_EQ(grid->preferredWidth(), 12 + 110 * 2 - 10);
  EXPECT_FLOAT_EQ(grid->minWidth(), plain->minWidth());
  EXPECT_FLOAT_EQ(grid->preferredWidth(), plain->preferredWidth());
  EXPECT_FLOAT_EQ(grid->preferredHeight(), 7 + 120 * 3 - 20);
  EXPECT_FLOAT_EQ(grid->preferredHeight(), plain->preferredHeight());
  EXPECT_FLOAT_EQ(grid->flexibleWidth(), -1);

  Rebuild(grid);
  // Cell 3 is in row 1, column 1, so it starts at 5 + 55 + 110 = 170 and ends at 270. That is 48
  // past the preferred 222: the shift of 55 less the 7 of right padding it uses up.
  const float rightEdge = Corner(3).x + 100;
  EXPECT_FLOAT_EQ(rightEdge - grid->preferredWidth(), 55 - 7) << "a shifted row overhangs by half a pitch";
}

}  // namespace
}  // namespace widget_test
