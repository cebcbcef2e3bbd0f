#pragma once
// A row or a column of children: spacing between them, whether the group
// sets their sizes (control child size), whether they share the spare room
// (child force expand), whether their scale counts, and reversed order.
#include "platform/ui/layout/LayoutGroup.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float v) { SetProperty(spacing_, v); }
  bool childForceExpandWidth() const { return childForceExpandWidth_; }
  void SetChildForceExpandWidth(bool v) { SetProperty(childForceExpandWidth_, v); }
  bool childForceExpandHeight() const { return childForceExpandHeight_; }
  void SetChildForceExpandHeight(bool v) { SetProperty(childForceExpandHeight_, v); }
  bool childControlWidth() const { return childControlWidth_; }
  void SetChildControlWidth(bool v) { SetProperty(childControlWidth_, v); }
  bool childControlHeight() const { return childControlHeight_; }
  void SetChildControlHeight(bool v) { SetProperty(childControlHeight_, v); }
  bool childScaleWidth() const { return childScaleWidth_; }
  void SetChildScaleWidth(bool v) { SetProperty(childScaleWidth_, v); }
  bool childScaleHeight() const { return childScaleHeight_; }
  void SetChildScaleHeight(bool v) { SetProperty(childScaleHeight_, v); }
  bool reverseArrangement() const { return reverseArrangement_; }
  void SetReverseArrangement(bool v) { SetProperty(reverseArrangement_, v); }

 protected:
  // Layout input along one axis; `isVertical` tells the group's direction.
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool childForceExpand, float& min,
                     float& preferred, float& flexible) const;

  float spacing_ = 0;
  bool childForceExpandWidth_ = true;
  bool childForceExpandHeight_ = true;
  bool childControlWidth_ = true;
  bool childControlHeight_ = true;
  bool childScaleWidth_ = false;
  bool childScaleHeight_ = false;
  bool reverseArrangement_ = false;
};

}  // namespace engine::ui
