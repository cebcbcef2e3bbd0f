#pragma once
// The template pieces of the slot scene and its windows.
#include "framework/ui/windows/TemplateParts.h"

namespace Gameplay::Slots {

using SlotUiParts = GameCore::UI::WindowSystem::TemplateParts;

}  // namespace Gameplay::Slots
