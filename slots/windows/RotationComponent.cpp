/*
 * Turns its object by a fixed step at each Update.
 */
#include "slots/windows/RotationComponent.h"

#include "platform/engine/objects/Transform.h"

namespace UI::Windows {

void RotationComponent::Update() { transform()->Rotate({0, 0, speed}); }

}  // namespace UI::Windows
