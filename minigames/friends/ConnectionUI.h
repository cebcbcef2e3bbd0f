#pragma once
// The waiting ring of server requests and the popup of their errors. A scene
// component that registers itself as a service when it wakes. The ring takes
// every touch beneath it; shown with a cancel action it also shows a Cancel
// button that hides the ring and runs the action, so a player is never held
// by a reply that does not come. Server error codes 1 to 10 are shown as
// translated terms; any other code shows the server's own message.
#include <functional>
#include <string>

#include "framework/registry/GameManagerReference.h"
#include "framework/registry/IGameManager.h"
#include "framework/server/ErrorValue.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/controls/Button.h"

namespace GameCore::UI::WindowSystem {
class WindowsManager;
}

namespace FriendInvite {

class ConnectionUI : public engine::Behaviour, public GameCore::IGameManager {
 public:
  engine::Ref<engine::GameObject> progress;
  engine::Ref<engine::Transform> ring;
  // Shown under the ring while a cancel action is set; calls OnCancelClick.
  engine::Ref<engine::ui::Button> cancelButton;

  void ShowProgress();
  void ShowProgress(engine::Action<> onCancel);
  // Hides the ring and forgets the cancel action.
  void HideProgress();
  bool IsProgressShown() const;
  void ShowError(const GameServer::ErrorValue& error, engine::Action<> onClose = {});
  // The translated term of codes 1 to 10, else `defaultMessage` unchanged.
  static std::string GetLocalizationErrorId(int id, const std::string& defaultMessage);

  void OnCancelClick();

 protected:
  void Awake() override;

 private:
  engine::Action<> _onCancel;
  GameCore::GameManagerReference<GameCore::UI::WindowSystem::WindowsManager> _windowsManager;
  bool _spinning = false;
};

}  // namespace FriendInvite
