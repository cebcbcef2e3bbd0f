#pragma once
// Clips the graphics below it to its own rectangle: only what lies inside is
// shown and catches hits. Its own graphic is shown unless told otherwise.
#include "platform/engine/objects/Behaviour.h"

namespace engine::ui {

class Mask : public Behaviour {
 public:
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine::ui
