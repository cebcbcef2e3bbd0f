/*
 * Lays children out in equal cells. The two Calculate methods report the space the grid needs,
 * from the child count and the constraint. The horizontal set pass then only sizes the children,
 * and the vertical one places them on both axes, since the number of columns and rows can depend
 * on the final width and height.
 */
#include "platform/ui/layout/GridLayoutGroup.h"

#include <climits>
#include <cmath>

#include "platform/engine/math/Mathf.h"

namespace engine::ui {

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(rectChildren().size());
  int minColumns = 0, preferredColumns = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    // Rounds up to whole columns; the small subtraction keeps float noise on an exact division
    // from adding one. 6 children in 3 rows give 2 columns, 7 give 3.
    minColumns = preferredColumns = Mathf::CeilToInt(count / static_cast<float>(constraintCount_) - 0.001f);
  } else {
    minColumns = 1;
    // Aims for a roughly square grid: 10 children have a root of about 3.16 and prefer 4 columns.
    preferredColumns = Mathf::CeilToInt(std::sqrt(static_cast<float>(count)));
  }
  const float pitch = cellSize_.x + spacing_.x;
  // Each pitch includes a gap, one more than lies between cells, so one is taken off: 3 columns of
  // 100 with gaps of 10 need 330 - 10 = 320 plus padding.
  SetLayoutInputForAxis(padding().horizontal() + pitch * minColumns - spacing_.x,
                        padding().horizontal() + pitch * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(rectChildren().size());
  int minRows = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    minRows = Mathf::CeilToInt(count / static_cast<float>(constraintCount_) - 0.001f);
  } else if (constraint_ == Constraint::FixedRowCount) {
    minRows = constraintCount_;
  } else {
    // Reads the current width, so the horizontal pass must have settled it before the row count
    // can be right.
    const float width = rectTransform()->rect().width;
    // One gap is added because the last column needs none after it: a width of 320 without
    // padding, with cells of 100 and gaps of 10, gives 330 / 110 = 3 columns.
    const int cellCountX = std::max(
        1, Mathf::FloorToInt((width - padding().horizontal() + spacing_.x + 0.001f) / (cellSize_.x + spacing_.x)));
    minRows = Mathf::CeilToInt(count / static_cast<float>(cellCountX));
  }
  const float minSpace = padding().vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
  SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }

void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto& children = rectChildren();
  const int count = static_cast<int>(children.size());
  if (axis == 0) {
    // Sizes and anchors first; positions are set in the vertical pass.
    for (RectTransform* child : children) {
      // Both anchors sit at one point, the parent's upper left corner, so the size delta is the
      // cell's full size.
      child->SetAnchors({0, 1}, {0, 1});
      child->SetSizeDelta(cellSize_);
    }
    return;
  }
  const Rect r = rectTransform()->rect();
  int cellCountX = 1, cellCountY = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cellCountX = constraintCount_;
    // Rounds up in whole numbers: 7 children in 3 columns make 2 full rows and 1 more.
    if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellCountY = constraintCount_;
    if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
  } else {
    // A pitch of zero or less never uses up the width, so the count is unbounded here; it is
    // clamped further down.
    cellCountX = cellSize_.x + spacing_.x <= 0
                     ? INT_MAX
                     : std::max(1, Mathf::FloorToInt((r.width - padding().horizontal() + spacing_.x + 0.001f) /
                                                     (cellSize_.x + spacing_.x)));
    cellCountY = cellSize_.y + spacing_.y <= 0
                     ? INT_MAX
                     : std::max(1, Mathf::FloorToInt((r.height - padding().vertical() + spacing_.y + 0.001f) /
                                                     (cellSize_.y + spacing_.y)));
  }
  // Splits the corner into two flags: 1 flips columns, 2 flips rows, 3 flips both.
  const int cornerX = static_cast<int>(startCorner_) % 2;
  const int cornerY = static_cast<int>(startCorner_) / 2;
  int cellsPerMainAxis, actualCellCountX, actualCellCountY;
  if (startAxis_ == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Counts only the cells in use, so that alignment works on the block actually filled: 2
    // children where 5 columns fit make a block 2 wide.
    actualCellCountX = Mathf::Clamp(cellCountX, 1, count);
    actualCellCountY = Mathf::Clamp(cellCountY, 1, Mathf::CeilToInt(count / static_cast<float>(cellsPerMainAxis)));
  } else {
    cellsPerMainAxis = cellCountY;
    actualCellCountY = Mathf::Clamp(cellCountY, 1, count);
    actualCellCountX = Mathf::Clamp(cellCountX, 1, Mathf::CeilToInt(count / static_cast<float>(cellsPerMainAxis)));
  }
  const Vector2 requiredSpace{actualCellCountX * cellSize_.x + (actualCellCountX - 1) * spacing_.x,
                              actualCellCountY * cellSize_.y + (actualCellCountY - 1) * spacing_.y};
  const Vector2 startOffset{GetStartOffset(0, requiredSpace.x), GetStartOffset(1, requiredSpace.y)};
  for (int i = 0; i < count; ++i) {
    int positionX, positionY;
    if (startAxis_ == Axis::Horizontal) {
      // With 3 cells per line, child 5 lands in column 2, row 1; along the vertical axis it lands
      // in column 1, row 2.
      positionX = i % cellsPerMainAxis;
      positionY = i / cellsPerMainAxis;
    } else {
      positionX = i / cellsPerMainAxis;
      positionY = i % cellsPerMainAxis;
    }
    // Mirrors within the used block: of 3 columns, 0 becomes 2. A last row that is not full then
    // starts at the right as well.
    if (cornerX == 1) positionX = actualCellCountX - 1 - positionX;
    if (cornerY == 1) positionY = actualCellCountY - 1 - positionY;
    SetChildAlongAxis(children[i], 0, startOffset.x + (cellSize_.x + spacing_.x) * positionX, cellSize_.x);
    SetChildAlongAxis(children[i], 1, startOffset.y + (cellSize_.y + spacing_.y) * positionY, cellSize_.y);
  }
}

}  // namespace engine::ui
