#pragma once
// Greys a button out and back: the listed images switch between the normal
// and the grey-scale material, the button's interactable flag follows, and
// the graphics under the button (labels and icons too) stop or resume
// catching touches.
#include <string>
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"

namespace GameCore::UI {

class DisableButton : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> button;
  std::string normalMaterial;
  std::string grayScaleMaterial;
  std::vector<engine::Ref<engine::ui::Image>> grayScaleItems;

  void SetActive(bool active);
};

}  // namespace GameCore::UI
