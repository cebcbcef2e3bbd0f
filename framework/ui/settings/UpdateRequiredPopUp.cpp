/*
 * Attaches its button in Init and, on each tap, puts the app's identifier into url and opens the
 * result; the tap does not close the popup, so the button can be used again.
 */
#include "framework/ui/settings/UpdateRequiredPopUp.h"

#include "platform/engine/app/Application.h"
#include "platform/engine/core/StringFormat.h"

namespace UI::Windows {

void UpdateRequiredPopUp::Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
                               const GameCore::UI::WindowSystem::WindowArgs& args) {
  _wManager = winManager;
  if (auto* b = button.get()) b->onClick().AddListener(engine::Bind<&UpdateRequiredPopUp::OnClick>(this));
}

void UpdateRequiredPopUp::OnClick() { engine::Application::OpenURL(engine::Format(url, engine::Application::identifier())); }

}  // namespace UI::Windows
