#pragma once
// Sizes its own rectangle to the minimum or preferred size of its layout
// (a layout group or a graphic on the same object), per axis.
#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/layout/ILayoutElement.h"

namespace engine::ui {

class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  FitMode horizontalFit() const { return horizontalFit_; }
  void SetHorizontalFit(FitMode v);
  FitMode verticalFit() const { return verticalFit_; }
  void SetVerticalFit(FitMode v);

  void SetLayoutHorizontal() override { FitAlongAxis(0); }
  void SetLayoutVertical() override { FitAlongAxis(1); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FitAlongAxis(int axis);
  void SetDirty();

  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace engine::ui
