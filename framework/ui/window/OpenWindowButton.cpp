/*
 * The listener is added once, at start, while windowKey and the manager are read at each click, so
 * a click that finds no manager does nothing.
 */
#include "framework/ui/window/OpenWindowButton.h"

#include "platform/engine/core/Log.h"
#include "platform/ui/controls/Button.h"

namespace GameCore::UI::WindowSystem {

void OpenWindowButton::Start() {
  engine::Log::Warning("Something");
  if (auto* button = GetComponent<engine::ui::Button>())
    button->onClick().AddListener(engine::Bind<&OpenWindowButton::OnClick>(this));
}

void OpenWindowButton::OnClick() {
  if (IWindowManager* manager = Manager()) manager->Open(windowKey, {});
}

}  // namespace GameCore::UI::WindowSystem
