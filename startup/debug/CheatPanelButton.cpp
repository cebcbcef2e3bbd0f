#include "startup/debug/CheatPanelButton.h"

#include <memory>

#include "framework/server/UserRole.h"
#include "framework/storage/DataStorage.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/debug/DebugConsole.h"
#include "platform/ui/controls/Button.h"

namespace GameCore {

void CheatPanelButton::Start() {
  if (!engine::Application::isDebugBuild()) {
    std::shared_ptr<GameServer::UserRole> role;
    Managers::DataStorage* storage = _dataStorage.Value();
    if (storage) storage->ReadData("PlayerRole", role);  // a value of another type counts as no role
    if (!role || role->role == GameServer::Role::Player) {
      engine::Object::Destroy(gameObject());
      return;
    }
  }
  if (auto* button = gameObject()->GetComponent<engine::ui::Button>())
    button->onClick().AddListener(engine::Bind<&CheatPanelButton::OnClick>(this));
}

void CheatPanelButton::OnClick() { engine::DebugConsole::ShowPanel(true); }

}  // namespace GameCore
