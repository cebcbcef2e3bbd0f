#pragma once
// Holds the place of the chest-opening window ("BoosterPopup") until it is
// built: it names the chests it was given ([container type, number of
// chests, optional subtype, optional close action]) and runs the close
// action when it closes, so whoever handed chests on goes on. It opens no
// chest and pays nothing.
#include "framework/ui/window/AnimatedWindow.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/graphics/Text.h"

namespace UI::Windows {

class BoosterPopupStandIn : public GameCore::UI::WindowSystem::AnimatedWindow {
 public:
  engine::Ref<engine::ui::Text> chestsText;

  void Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
            const GameCore::UI::WindowSystem::WindowArgs& args) override;
  void Close() override;
  void Back() override { Close(); }

 private:
  engine::Action<> _onClose;
  bool _closing = false;
};

}  // namespace UI::Windows
