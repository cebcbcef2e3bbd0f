#pragma once
// Places its children in cells of one size, row by row or column by column
// from a start corner, with a fixed column or row count or as many columns
// as fit.
#include "platform/engine/math/Vector2.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Corner startCorner() const { return startCorner_; }
  void SetStartCorner(Corner v) { SetProperty(startCorner_, v); }
  Axis startAxis() const { return startAxis_; }
  void SetStartAxis(Axis v) { SetProperty(startAxis_, v); }
  Vector2 cellSize() const { return cellSize_; }
  void SetCellSize(Vector2 v) { SetProperty(cellSize_, v); }
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(Vector2 v) { SetProperty(spacing_, v); }
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint v) { SetProperty(constraint_, v); }
  int constraintCount() const { return constraintCount_; }
  // At least 1.
  void SetConstraintCount(int v) { SetProperty(constraintCount_, v < 1 ? 1 : v); }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  void SetCellsAlongAxis(int axis);

  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Vector2 cellSize_{100, 100};
  Vector2 spacing_{0, 0};
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace engine::ui
