#pragma once
// A horizontal row that slides sideways as elements are added: each
// AddNewElement moves it left by half the row's spacing (plus half the
// width of the first element, once), over _animDuration seconds. A change
// of its children puts it back at x 0.
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/core/RectTransform.h"

namespace UI {

class AnimatedLayoutGroup : public engine::Behaviour {
 public:
  float _animDuration = 0;

  void AddNewElement();
  // The row's children changed (noticed at the end of each frame).
  void OnTransformChildrenChanged();

  float MoveDelta() const { return _moveDelta; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  std::vector<int> ChildIds() const;

  engine::Ref<engine::ui::RectTransform> _cachedTr;
  float _moveDelta = 0;
  std::vector<int> _children;
};

}  // namespace UI
