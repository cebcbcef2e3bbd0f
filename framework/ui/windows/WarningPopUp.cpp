/*
 * Fills the message box from its window arguments and closes it on OK.
 */
#include "framework/ui/windows/WarningPopUp.h"

#include <string>

#include "framework/ui/window/WindowBack.h"

namespace GameCore::UI::WindowSystem {

void WarningPopUp::Init(IWindowManager* winManager, const WindowArgs& args) {
  _wManager = winManager;
  if (const auto* title = ArgAt<std::string>(args, 0)) {
    if (WindowBack* bar = back.get())
      if (engine::ui::Text* label = bar->tittleLbl.get()) label->SetText(*title);
  }
  if (const auto* text = ArgAt<std::string>(args, 1)) {
    if (engine::ui::Text* label = infoText.get()) label->SetText(*text);
  }
  // Added to the close event rather than assigned, so handlers already attached to it still run.
  if (const auto* onClose = ArgAt<engine::Action<>>(args, 2)) OnCloseWindow += *onClose;
}

void WarningPopUp::OnOkClick() { Close(); }

}  // namespace GameCore::UI::WindowSystem
