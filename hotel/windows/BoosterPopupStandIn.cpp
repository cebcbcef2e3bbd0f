/*
 * Shows the number and type of the chests it was given and passes control on through the close
 * action. Init stores that action and Close runs it once the window has disappeared; Back takes
 * the same way.
 */
#include "hotel/windows/BoosterPopupStandIn.h"

#include "platform/engine/core/StringFormat.h"
#include "platform/services/localization/LocalizationManager.h"

namespace UI::Windows {

using GameCore::UI::WindowSystem::ArgAt;

void BoosterPopupStandIn::Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
                               const GameCore::UI::WindowSystem::WindowArgs& args) {
  _wManager = winManager;
  const int* type = ArgAt<int>(args, 0);
  const int* count = ArgAt<int>(args, 1);
  // The action sits at index 3; the subtype at index 2 is not read.
  if (const auto* action = ArgAt<engine::Action<>>(args, 3)) _onClose = *action;
  if (engine::ui::Text* t = chestsText.get())
    t->SetText(engine::Format(engine::LocalizationManager::GetTranslation("UIMetaTexts/CHESTS_WON"), count ? *count : 0,
                              type ? *type : 0));
}

void BoosterPopupStandIn::Close() {
  // Repeated closing must not run the action twice.
  if (_closing) return;
  _closing = true;
  // The callback holds its own copy, so it does not reach back into the window.
  engine::Action<> onClose = _onClose;
  Disappear(true, [onClose] { onClose.InvokeIfAlive(); });
}

}  // namespace UI::Windows
