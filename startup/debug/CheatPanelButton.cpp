#include "startup/debug/CheatPanelButton.h"

#include <memory>

#include "framework/server/UserRole.h"
#include "framework/storage/DataStorage.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/debug/DebugConsole.h"
#include "platform/ui/controls/Button.h"

namespace GameCore {

bool CheatPanelButton::IsAllowed() {
  if (engine::Application::isDebugBuild()) return true;
  std::shared_ptr<GameServer::UserRole> role;
  if (Managers::DataStorage* storage = _dataStorage.Value())
    storage->ReadData("PlayerRole", role);  // a value of another type counts as no role
  return role && role->role != GameServer::Role::Player;
}

void CheatPanelButton::Awake() {
  if (IsAllowed()) return;
  // Hidden at once: the destruction only comes at the end of the frame.
  gameObject()->SetActive(false);
  engine::Object::Destroy(gameObject());
}

void CheatPanelButton::Start() {
  if (auto* button = gameObject()->GetComponent<engine::ui::Button>())
    button->onClick().AddListener(engine::Bind<&CheatPanelButton::OnClick>(this));
}

void CheatPanelButton::OnClick() { engine::DebugConsole::ShowPanel(true); }

}  // namespace GameCore
