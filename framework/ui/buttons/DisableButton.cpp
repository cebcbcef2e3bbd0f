/*
 * SetActive changes the listed images before it looks at the button, so they switch material even
 * when the button reference is empty; empty entries in the list are skipped.
 */
#include "framework/ui/buttons/DisableButton.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/graphics/Graphic.h"

namespace GameCore::UI {

void DisableButton::SetActive(bool active) {
  for (const auto& item : grayScaleItems)
    if (engine::ui::Image* image = item.get()) image->SetMaterial(active ? normalMaterial : grayScaleMaterial);
  engine::ui::Button* target = button.get();
  if (!target) return;
  target->SetInteractable(active);
  for (engine::ui::Graphic* graphic : target->GetComponentsInChildren<engine::ui::Graphic>())
    graphic->SetRaycastTarget(active);
}

}  // namespace GameCore::UI
