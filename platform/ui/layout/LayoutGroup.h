#pragma once
// Base of the components that place their children: padding, child
// alignment, the children that take part (active, not ignoring layout), the
// layout input it reports to its own parent, and the helpers derived groups
// use to place a child along an axis. Axis 0 is horizontal (measured from
// the left edge), axis 1 vertical (measured from the top edge, downwards).
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/math/Vector2.h"
#include "platform/ui/core/RectOffset.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/TextAnchor.h"
#include "platform/ui/layout/ILayoutElement.h"

namespace engine::ui {

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup {
 public:
  RectOffset padding() const { return padding_; }
  void SetPadding(RectOffset padding) { SetProperty(padding_, padding); }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment) { SetProperty(childAlignment_, alignment); }

  // The base collects the children that take part; derived groups call it first.
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override = 0;
  float minWidth() const override { return GetTotalMinSize(0); }
  float preferredWidth() const override { return GetTotalPreferredSize(0); }
  float flexibleWidth() const override { return GetTotalFlexibleSize(0); }
  float minHeight() const override { return GetTotalMinSize(1); }
  float preferredHeight() const override { return GetTotalPreferredSize(1); }
  float flexibleHeight() const override { return GetTotalFlexibleSize(1); }
  int layoutPriority() const override { return 0; }

  RectTransform* rectTransform() const;
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

  // Marks the layout for a rebuild.
  void SetDirty();

 protected:
  float GetTotalMinSize(int axis) const { return totalMinSize_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferredSize_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexibleSize_[axis]; }
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);

  // The offset from the leading edge at which content of the given size
  // starts, by the padding and the child alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // 0, 0.5 or 1 along the axis, from the child alignment.
  float GetAlignmentOnAxis(int axis) const;

  // Anchors the child to the leading edge of the axis and places it `pos`
  // from it, with `size` or its present size.
  void SetChildAlongAxis(RectTransform* rect, int axis, float pos);
  void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size);
  void SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float scaleFactor);
  void SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size, float scaleFactor);

  // Stores a property and marks the layout only when the value changes.
  template <class T>
  void SetProperty(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  std::vector<RectTransform*> rectChildren_;
  Vector2 totalMinSize_;
  Vector2 totalPreferredSize_;
  Vector2 totalFlexibleSize_;
};

}  // namespace engine::ui
