#pragma once
// The template pieces of the mini-game windows.
#include "framework/ui/windows/TemplateParts.h"

namespace Minigames {

using UiParts = GameCore::UI::WindowSystem::TemplateParts;

}  // namespace Minigames
