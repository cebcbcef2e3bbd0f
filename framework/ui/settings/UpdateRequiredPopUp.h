#pragma once
// Shown when a newer version is live: its one button opens the store page.
#include <string>

#include "framework/ui/window/AnimatedWindow.h"
#include "platform/ui/controls/Button.h"

namespace UI::Windows {

class UpdateRequiredPopUp : public GameCore::UI::WindowSystem::AnimatedWindow {
 public:
  // A format whose {0} is the app's identifier.
  std::string url;
  engine::Ref<engine::ui::Button> button;

  void Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
            const GameCore::UI::WindowSystem::WindowArgs& args) override;

 private:
  void OnClick();
};

}  // namespace UI::Windows
