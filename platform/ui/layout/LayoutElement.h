/*
 * Holds its values in plain fields that LayoutUtility reads when a parent group measures the
 * object. Setters go through Set, which marks the layout through SetDirty only on a real change.
 * Nothing is computed here, so the two calculation methods are empty.
 */
#pragma once
// Sizes set by hand for the layout of an object (negative: not set), and a
// switch that takes the object out of its parent's layout.
#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/layout/ILayoutElement.h"

namespace engine::ui {

class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool ignoreLayout() const override { return ignoreLayout_; }
  void SetIgnoreLayout(bool v) { Set(ignoreLayout_, v); }

  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return minWidth_; }
  void SetMinWidth(float v) { Set(minWidth_, v); }
  float minHeight() const override { return minHeight_; }
  void SetMinHeight(float v) { Set(minHeight_, v); }
  float preferredWidth() const override { return preferredWidth_; }
  void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
  float preferredHeight() const override { return preferredHeight_; }
  void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
  float flexibleWidth() const override { return flexibleWidth_; }
  void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
  float flexibleHeight() const override { return flexibleHeight_; }
  void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }
  int layoutPriority() const override { return layoutPriority_; }
  void SetLayoutPriority(int v) { Set(layoutPriority_, v); }

 protected:
  // LayoutUtility passes over disabled components, so switching this one on or off changes the
  // measured sizes just as a setter does.
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }

 private:
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }
  void SetDirty();

  bool ignoreLayout_ = false;
  // A negative value is skipped in LayoutUtility, which lets another component of the object
  // decide; 0 counts as a real size.
  float minWidth_ = -1, minHeight_ = -1;
  float preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
  // Above the 0 that LayoutGroup reports, so sizes set here win over those a group on the same
  // object calculates.
  int layoutPriority_ = 1;
};

}  // namespace engine::ui
