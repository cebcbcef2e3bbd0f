/*
 * Works out the size the grid asks for and places its children in staggered rows. The two
 * Calculate methods report sizes from the child count and the constraint, and SetCellsAlongAxis
 * does the placing. The horizontal pass has to come before the vertical one: flexible row counting
 * reads the width it settled, and positions need both width and height.
 */
#include "framework/ui/layout/HexGridLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/math/Mathf.h"

namespace GameCore::UI {
namespace {

using engine::Mathf;

// The 0.001 stops float error from rounding an exact quotient up: 6 children at 3 per line give
// 1.999 and so 2 lines, while 7 give about 2.332 and so 3. No children give 0.
int CeilCount(int children, int per) { return Mathf::CeilToInt(children / static_cast<float>(per) - 0.001f); }

// How many cells of `cell` with `gap` fit into `space`; at least 1, or the
// largest int when the pitch is not positive.
int Fitting(float space, int padding, float cell, float gap) {
  if (cell + gap <= 0) return INT_MAX;
  // One gap is added because n cells have only n - 1 gaps between them: a space of 320 without
  // padding, cells of 100 and gaps of 10 give 330.001 / 110, so 3 cells. The 0.001 lets an exact
  // fit count despite float error.
  return std::max(1, Mathf::FloorToInt((space - padding + gap + 0.001f) / (cell + gap)));
}

}  // namespace

void HexGridLayout::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int children = static_cast<int>(rectChildren().size());
  int minColumns = 0, preferredColumns = 0;
  switch (m_Constraint) {
    case Constraint::FixedColumnCount:
      minColumns = preferredColumns = m_ConstraintCount;
      break;
    case Constraint::FixedRowCount:
      minColumns = preferredColumns = CeilCount(children, m_ConstraintCount);
      break;
    case Constraint::Flexible:
      minColumns = 1;
      // Prefers a roughly square grid: 10 children have a root of about 3.16, so 4 columns.
      preferredColumns = Mathf::CeilToInt(std::sqrt(static_cast<float>(children)));
      break;
  }
  const float pitch = m_CellSize.x + m_Spacing.x;
  // The last column has no gap after it, so one spacing comes off: 3 columns of 100 with spacing
  // 10 and no padding ask for 330 - 10 = 320.
  SetLayoutInputForAxis(padding().horizontal() + pitch * minColumns - m_Spacing.x,
                        padding().horizontal() + pitch * preferredColumns - m_Spacing.x, -1, 0);
}

void HexGridLayout::CalculateLayoutInputVertical() {
  const int children = static_cast<int>(rectChildren().size());
  int rows = 0;
  switch (m_Constraint) {
    case Constraint::FixedColumnCount:
      rows = CeilCount(children, m_ConstraintCount);
      break;
    case Constraint::FixedRowCount:
      rows = m_ConstraintCount;
      break;
    case Constraint::Flexible: {
      // Uses the rectangle's current width, not the preferred one, so the rows match the columns
      // that really fit.
      const int columns = Fitting(rectTransform()->rect().width, padding().horizontal(), m_CellSize.x, m_Spacing.x);
      rows = Mathf::CeilToInt(children / static_cast<float>(columns));
      break;
    }
  }
  const float height = padding().vertical() + (m_CellSize.y + m_Spacing.y) * rows - m_Spacing.y;
  SetLayoutInputForAxis(height, height, -1, 1);
}

void HexGridLayout::SetLayoutHorizontal() { SetCellsAlongAxis(0); }

void HexGridLayout::SetLayoutVertical() { SetCellsAlongAxis(1); }

void HexGridLayout::SetCellsAlongAxis(int axis) {
  const auto& children = rectChildren();
  const int count = static_cast<int>(children.size());
  if (axis == 0) {
    // Anchors and sizes only; both coordinates are set in the vertical pass.
    for (engine::ui::RectTransform* child : children) {
      child->SetAnchors({0, 1}, {0, 1});
      child->SetSizeDelta(m_CellSize);
    }
    return;
  }
  if (count == 0) return;

  const engine::Rect r = rectTransform()->rect();
  int cellCountX = 1, cellCountY = 1;
  switch (m_Constraint) {
    case Constraint::FixedColumnCount:
      cellCountX = m_ConstraintCount;
      cellCountY = CeilCount(count, cellCountX);
      break;
    case Constraint::FixedRowCount:
      cellCountY = m_ConstraintCount;
      cellCountX = CeilCount(count, cellCountY);
      break;
    case Constraint::Flexible:
      cellCountX = Fitting(r.width, padding().horizontal(), m_CellSize.x, m_Spacing.x);
      cellCountY = Fitting(r.height, padding().vertical(), m_CellSize.y, m_Spacing.y);
      break;
  }

  // The corner's value holds two flags: the remainder is 1 for right and the quotient is 1 for
  // lower, so LowerRight = 3 gives 1 and 1.
  const int cornerX = static_cast<int>(m_StartCorner) % 2;
  const int cornerY = static_cast<int>(m_StartCorner) / 2;
  int cellsPerMainAxis, actualCellCountX, actualCellCountY;
  if (m_StartAxis == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Cuts the counts down to the block the children occupy, which alignment and mirroring work
    // on: in a grid of 4 columns by 3 rows, 5 children occupy 4 by 2 and 2 children occupy 2 by 1.
    // This also bounds the INT_MAX that Fitting can return.
    actualCellCountX = Mathf::Clamp(cellCountX, 1, count);
    actualCellCountY = Mathf::Clamp(cellCountY, 1, Mathf::CeilToInt(count / static_cast<float>(cellCountX)));
  } else {
    cellsPerMainAxis = cellCountY;
    actualCellCountY = Mathf::Clamp(cellCountY, 1, count);
    actualCellCountX = Mathf::Clamp(cellCountX, 1, Mathf::CeilToInt(count / static_cast<float>(cellCountY)));
  }

  const engine::Vector2 pitch = m_CellSize + m_Spacing;
  const float startX = GetStartOffset(0, actualCellCountX * m_CellSize.x + (actualCellCountX - 1) * m_Spacing.x);
  const float startY = GetStartOffset(1, actualCellCountY * m_CellSize.y + (actualCellCountY - 1) * m_Spacing.y);
  for (int i = 0; i < count; ++i) {
    int column, row;
    if (m_StartAxis == Axis::Horizontal) {
      // Fills a row, then wraps: with 4 cells per row, index 5 lands in column 1, row 1.
      column = i % cellsPerMainAxis;
      row = i / cellsPerMainAxis;
    } else {
      column = i / cellsPerMainAxis;
      row = i % cellsPerMainAxis;
    }
    // Mirrors within the occupied block: with 3 columns, column 0 becomes 2. This comes before the
    // shift is chosen, so the final row decides the stagger.
    if (cornerX == 1) column = actualCellCountX - 1 - column;
    if (cornerY == 1) row = actualCellCountY - 1 - row;
    // Odd rows sit half a pitch to the right, whatever the start corner.
    const float shift = row % 2 != 0 ? pitch.x * 0.5f : 0.0f;
    SetChildAlongAxis(children[i], 0, startX + shift + pitch.x * column, m_CellSize.x);
    SetChildAlongAxis(children[i], 1, startY + pitch.y * row, m_CellSize.y);
  }
}

}  // namespace GameCore::UI
