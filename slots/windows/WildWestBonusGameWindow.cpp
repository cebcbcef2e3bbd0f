/*
 * Takes what the popup needs from its positional window arguments: the continue action, kept until
 * InvokeContinue passes it the second-loss flag, and the shot count put into the caption.
 */
#include "slots/windows/WildWestBonusGameWindow.h"

#include <string>

#include "platform/engine/core/StringFormat.h"
#include "platform/services/localization/LocalizationManager.h"

namespace UI::Windows::Slots {

using GameCore::UI::WindowSystem::ArgAt;

void WildWestBonusGameWindow::ReadContinue(const GameCore::UI::WindowSystem::WindowArgs& args) {
  if (const auto* action = ArgAt<engine::Action<bool>>(args, 3)) _continueCallback = *action;
}

void WildWestBonusGameWindow::InvokeContinue() { _continueCallback.InvokeIfAlive(_secondLose); }

void WildWestBonusGameWindow::OnInit(const GameCore::UI::WindowSystem::WindowArgs& args) {
  int shots = AddShots;
  if (const int* configured = ArgAt<int>(args, 6)) shots = *configured;
  // The count goes in as text with its sign: 5 shots fill the translation with "+5".
  if (engine::ui::Text* text = continueText.get())
    text->SetText(engine::Format(engine::LocalizationManager::GetTranslation(AddBulletsKey), "+" + std::to_string(shots)));
}

}  // namespace UI::Windows::Slots
