/*
 * Shows and hides the waiting ring and turns server errors into a popup. The stored cancel action
 * is the state its methods share: ShowProgress replaces it, HideProgress drops it and
 * OnCancelClick takes it out before running it. Closing the popup first hides the ring and then
 * runs the caller's action.
 */
#include "minigames/friends/ConnectionUI.h"

#include <any>
#include <array>

#include "framework/registry/ManagersHolder.h"
#include "platform/engine/core/Log.h"
#include "framework/ui/window/WindowsList.h"
#include "framework/ui/window/WindowsManager.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/tween/Tweens.h"

namespace FriendInvite {
namespace {

// The position is the code minus one, so reordering changes the meaning: code 1 gives BAD_REQUEST
// and code 10 NO_SERVER_CONNECTION. Codes 7 and 8 share a term.
constexpr std::array<const char*, 10> ErrorTerms = {
    "UIMetaHeads/BAD_REQUEST",     "UIMetaHeads/ACC_DENIED",      "UIMetaHeads/INV_REQU_PAR",
    "UIMetaHeads/ALRED_INVI",      "UIMetaHeads/SLOT_ERR_COD",    "UIMetaHeads/LOW_BAL",
    "UIMetaHeads/LONG_IDELE_TIME", "UIMetaHeads/LONG_IDELE_TIME", "UIMetaTexts/INCORRECT_CODE",
    "UIMetaTexts/NO_SERVER_CONNECTION"};

}  // namespace

void ConnectionUI::Awake() {
  GameCore::ManagersHolder::AddManager(this);
  HideProgress();
}

void ConnectionUI::ShowProgress() { ShowProgress(engine::Action<>()); }

void ConnectionUI::ShowProgress(engine::Action<> onCancel) {
  _onCancel = std::move(onCancel);
  if (engine::ui::Button* button = cancelButton.get()) button->gameObject()->SetActive(static_cast<bool>(_onCancel));
  if (engine::GameObject* p = progress.get()) p->SetActive(true);
  engine::Transform* spinner = ring.get();
  // The endless tween is started once and keeps turning while the ring is hidden; without the flag
  // each showing would add another tween to the same transform.
  if (!spinner || _spinning) return;
  _spinning = true;
  // -360 degrees about the forward axis every second, for ever.
  engine::Tweens::Float(0, -360, 1, [spinner](float angle) {
    spinner->SetLocalEulerAngles({0, 0, angle});
  })
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart)
      .SetTarget(this);
}

void ConnectionUI::HideProgress() {
  _onCancel = {};
  if (engine::GameObject* p = progress.get()) p->SetActive(false);
}

void ConnectionUI::OnCancelClick() {
  // Moved out first, because HideProgress clears the member and the action would be lost.
  engine::Action<> cancel = std::move(_onCancel);
  HideProgress();
  cancel.InvokeIfAlive();
}

bool ConnectionUI::IsProgressShown() const {
  const engine::GameObject* p = progress.get();
  return p && p->activeSelf();
}

void ConnectionUI::ShowError(const GameServer::ErrorValue& error, engine::Action<> onClose) {
  auto* windows = _windowsManager.Value();
  if (!windows) {
    engine::Log::Warning("[ConnectionUI] No window manager for the error " + std::to_string(error.Code));
    HideProgress();
    // With no popup to close, the caller's action runs at once, so the caller is not left waiting.
    onClose.InvokeIfAlive();
    return;
  }
  engine::Action<> close = engine::Action<>::Owned(this, [this, onClose] {
    HideProgress();
    onClose.InvokeIfAlive();
  });
  windows->Open(GameCore::UI::WindowSystem::WindowsList::WarningPopup,
                {std::any(engine::LocalizationManager::GetTranslation("UIMetaHeads/ERROR")),
                 std::any(GetLocalizationErrorId(error.Code, error.Message)), std::any(close)});
}

std::string ConnectionUI::GetLocalizationErrorId(int id, const std::string& defaultMessage) {
  // Code 9 reads index 8; codes 0, 11 and -1 fall outside the table and keep the given message.
  if (id < 1 || id > static_cast<int>(ErrorTerms.size())) return defaultMessage;
  return engine::LocalizationManager::GetTranslation(ErrorTerms[static_cast<size_t>(id - 1)]);
}

}  // namespace FriendInvite
