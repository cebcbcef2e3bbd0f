/*
 * Finds or adds the label component on an object and overwrites its term and arguments, so
 * repeated calls reuse one label; a null object gives null.
 */
#include "platform/ui/core/AccessibleLabel.h"

#include "platform/engine/objects/GameObject.h"

namespace engine::ui {

AccessibleLabel* AccessibleLabel::On(GameObject* object, std::string labelTerm, std::vector<std::string> labelArguments) {
  if (!object) return nullptr;
  AccessibleLabel* label = object->GetComponent<AccessibleLabel>();
  if (!label) label = object->AddComponent<AccessibleLabel>();
  label->Set(std::move(labelTerm), std::move(labelArguments));
  return label;
}

}  // namespace engine::ui
