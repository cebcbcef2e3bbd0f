/*
 * Adds to the lose popup a title chosen by the second-loss flag and a continue action without
 * parameters, through the hooks that the base class calls during Init and on continue.
 */
#include "slots/windows/AliceBonusGameWindow.h"

#include "platform/services/localization/LocalizationManager.h"

namespace UI::Windows::Slots {

using GameCore::UI::WindowSystem::ArgAt;

void AliceBonusGameWindow::ReadContinue(const GameCore::UI::WindowSystem::WindowArgs& args) {
  if (const auto* action = ArgAt<engine::Action<>>(args, 3)) _continueCallback = *action;
}

void AliceBonusGameWindow::InvokeContinue() { _continueCallback.InvokeIfAlive(); }

void AliceBonusGameWindow::OnInit(const GameCore::UI::WindowSystem::WindowArgs& args) {
  const bool* second = ArgAt<bool>(args, 2);
  // Without the flag the title keeps the text it had.
  if (!second) return;
  if (engine::ui::Text* text = title.get())
    text->SetText(engine::LocalizationManager::GetTranslation(*second ? FailAgainKey : FailKey));
}

}  // namespace UI::Windows::Slots
