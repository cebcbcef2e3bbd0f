#pragma once
// A grid layout whose odd rows (counted from the top as placed) are shifted
// right by half a cell pitch: a honeycomb. Sizes and counts follow the plain
// grid; the layout input does not include the shift, so shifted rows overhang
// the preferred width by half a pitch. Children are anchored at the top left
// and sized to the cell; the group owns their anchors, positions and sizes.
#include "platform/engine/math/Vector2.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace GameCore::UI {

class HexGridLayout : public engine::ui::LayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Corner startCorner() const { return m_StartCorner; }
  void SetStartCorner(Corner value) { SetProperty(m_StartCorner, value); }
  Axis startAxis() const { return m_StartAxis; }
  void SetStartAxis(Axis value) { SetProperty(m_StartAxis, value); }
  engine::Vector2 cellSize() const { return m_CellSize; }
  void SetCellSize(engine::Vector2 value) { SetProperty(m_CellSize, value); }
  engine::Vector2 spacing() const { return m_Spacing; }
  void SetSpacing(engine::Vector2 value) { SetProperty(m_Spacing, value); }
  Constraint constraint() const { return m_Constraint; }
  void SetConstraint(Constraint value) { SetProperty(m_Constraint, value); }
  int constraintCount() const { return m_ConstraintCount; }
  // At least 1.
  void SetConstraintCount(int value) { SetProperty(m_ConstraintCount, value < 1 ? 1 : value); }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  void SetCellsAlongAxis(int axis);

  Corner m_StartCorner = Corner::UpperLeft;
  Axis m_StartAxis = Axis::Horizontal;
  engine::Vector2 m_CellSize{100, 100};
  engine::Vector2 m_Spacing{0, 0};
  Constraint m_Constraint = Constraint::Flexible;
  int m_ConstraintCount = 2;
};

}  // namespace GameCore::UI
