/*
 * Shows a slot machine's state on the HUD and passes the player's clicks on to its controller.
 * Init ties the HUD to one controller, the signal bus and the buttons, and Unhook undoes this on
 * destruction. Controller events only store values and set flags, which Update turns into popups,
 * texts and button states on a later frame. Bus signals such as spin started or completed change
 * the texts directly. Both ways out of the scene go through LeaveScene, guarded by _leaving.
 */
#include "slots/scene/SlotsUI.h"

#include <string>

#include "framework/ui/window/WindowsList.h"
#include "hotel/hud/MainUIManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/tween/UITweens.h"

namespace Gameplay::Slots::UI {

namespace SlotSignals = Tavrin::MiniGames::Slots;
using GameCore::UI::WindowSystem::WindowArgs;
using GameCore::UI::WindowSystem::WindowsList;
using Slot5x3State = Tavrin::MiniGames::Slots::Data::Slot5x3State;

namespace {

std::string Money(int amount) { return "$" + std::to_string(amount); }
std::string Term(const char* key) { return engine::LocalizationManager::GetTranslation(key); }

// This helper and those below skip an unset reference, so the HUD also works with only some of its
// widgets.
void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* label = text.get()) label->SetText(value);
}

void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool interactable) {
  if (engine::ui::Button* b = button.get()) b->SetInteractable(interactable);
}

void Wire(const engine::Ref<engine::ui::Button>& button, engine::Action<> handler) {
  if (engine::ui::Button* b = button.get()) b->onClick().AddListener(std::move(handler));
}

// The handler passed here is a newly bound one, so removal depends on it comparing equal to the
// one added: same method, same object.
void Unwire(const engine::Ref<engine::ui::Button>& button, const engine::Action<>& handler) {
  if (engine::ui::Button* b = button.get()) b->onClick().RemoveListener(handler);
}

}  // namespace

void SlotsUI::Init(Slot5x3Controller* controller) {
  _controller = controller;
  if (!controller) return;
  // Only the first panel of the machine's theme is activated. If none matches, the free spin
  // display is skipped, since its users check _topPanel first.
  for (SlotTopPanelView& panel : topPanels.panels) {
    if (panel.type != controller->GetSlotsType()) continue;
    _topPanel = &panel;
    if (engine::GameObject* go = panel.go.get()) go->SetActive(true);
    SetText(panel.freeSpinField, "");
    break;
  }

  controller->SpinResultReceived += engine::Bind<&SlotsUI::OnSpinResultReceived>(this);
  controller->OnDisconnected += engine::Bind<&SlotsUI::OnControllerDisconnected>(this);
  controller->OnReconnected += engine::Bind<&SlotsUI::OnControllerReconnected>(this);
  controller->OnError += engine::Bind<&SlotsUI::OnControllerError>(this);
  controller->OnBalanceChanged += engine::Bind<&SlotsUI::OnControllerBalanceChanged>(this);
  controller->FreeSpinStateEvent += engine::Bind<&SlotsUI::OnFreeSpinState>(this);
  // The bus subscriptions do not depend on the controller, so they are made only while the list is
  // still empty.
  if (_subscriptions.Empty()) {
    GameCore::ISignalSystem* bus = _signalSystem.Value();
    _subscriptions.Subscribe<SlotSignals::SlotSpinStartedSignal>(bus, engine::Bind<&SlotsUI::OnSpinStarted>(this));
    _subscriptions.Subscribe<SlotSignals::SlotSpinCompletedSignal>(
        bus, engine::Action<>(engine::Bind<&SlotsUI::OnSpinCompleted>(this)));
    _subscriptions.Subscribe<SlotSignals::SlotBetChangedSignal>(bus, engine::Bind<&SlotsUI::OnBetChanged>(this));
    _subscriptions.Subscribe<SlotSignals::SlotBonusGameCompletedSignal>(
        bus, engine::Bind<&SlotsUI::OnBonusGameCompleted>(this));
  }

  SetText(winText, "");
  SetText(totalBetText, "$ " + std::to_string(controller->GetTotalBet()));
  if (engine::ui::Image* image = title.get()) image->SetSprite(controller->GetTitleImage());
  SetText(spinText, Term(SpinKey));

  Wire(spinButton, engine::Bind<&SlotsUI::OnSpinButtonClicked>(this));
  Wire(autoSpinButton, engine::Bind<&SlotsUI::OnAutoSpinButtonClicked>(this));
  Wire(increaseBetButton, engine::Bind<&SlotsUI::OnIncreaseBetClicked>(this));
  Wire(decreaseBetButton, engine::Bind<&SlotsUI::OnDecreaseBetClicked>(this));
  Wire(maxBetButton, engine::Bind<&SlotsUI::OnMaxBetClicked>(this));
  Wire(infoButton, engine::Bind<&SlotsUI::OnInfoButtonClicked>(this));
  Wire(exitButton, engine::Bind<&SlotsUI::OnExitButtonClicked>(this));

  // Not awaited: Init returns at once, and the balance text follows when the wallet has answered.
  RefreshBalance();
}

// Without a wallet the balance counts as 0 and shows as "$0". A negative answer changes nothing,
// because ShowBalance drops it.
engine::Task<> SlotsUI::RefreshBalance() {
  Currency::Wallet* wallet = _wallet.Value();
  const int balance = wallet ? co_await wallet->GetRemoteCurrency(Currency::RemoteCurrencyType::D) : 0;
  ShowBalance(balance);
}

// A negative balance marks a failed spin, not chips: the balance shown stays.
void SlotsUI::ShowBalance(int balance) {
  if (balance >= 0) SetText(balanceText, Money(balance));
}

// One button does both jobs: in any state but Idle a click asks the machine to stop, otherwise it
// starts a spin.
void SlotsUI::OnSpinButtonClicked() {
  Slot5x3Controller* controller = _controller.get();
  if (!controller) return;
  if (controller->State() != Slot5x3State::Idle)
    controller->Stop();
  else
    controller->Spin();
}

// The flag is set before the spin begins, so that OnSpinStarted already finds IsAutoSpin true and
// leaves the last win on show.
void SlotsUI::OnAutoSpinButtonClicked() {
  Slot5x3Controller* controller = _controller.get();
  if (!controller) return;
  controller->SetAutoSpin(true);
  OnSpinButtonClicked();
}

void SlotsUI::OnIncreaseBetClicked() {
  if (Slot5x3Controller* controller = _controller.get()) controller->ChangeBet(true);
}

void SlotsUI::OnDecreaseBetClicked() {
  if (Slot5x3Controller* controller = _controller.get()) controller->ChangeBet(false);
}

void SlotsUI::OnMaxBetClicked() {
  if (Slot5x3Controller* controller = _controller.get()) controller->SetMaxBet();
}

void SlotsUI::OnInfoButtonClicked() {
  Slot5x3Controller* controller = _controller.get();
  GameCore::UI::WindowSystem::IWindowManager* windows = _windowsManager.Value();
  if (!controller || !windows) return;
  windows->Open(WindowsList::SlotsInfoWindow, WindowArgs{controller->GetSlotsType()});
}

// Only this way out asks for the lobby window in the main scene; ErrorExit leaves WindowOnStart
// untouched.
void SlotsUI::OnExitButtonClicked() {
  if (_leaving) return;
  ::UI::MainUIManager::WindowOnStart = LobbyWindowKey;
  LeaveScene();
}

void SlotsUI::ErrorExit() {
  if (_leaving) return;
  LeaveScene();
}

// _leaving is set first, so another click or popup callback cannot send the signal and load the
// scene a second time. Without a bus the signal is skipped but the scene still changes.
void SlotsUI::LeaveScene() {
  _leaving = true;
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) bus->Fire(SlotSignals::SendStandUpSignal{});
  engine::SceneManager::LoadScene(MainSceneName);
}

void SlotsUI::Update() {
  if (_error) ShowErrorPopup();
  if (_balanceChanged) {
    // The flag is cleared before the value is used, so each stored change is shown once and not on
    // every frame.
    _balanceChanged = false;
    ShowBalance(_newBalance);
  }
  if (_runShown) {
    _runShown = false;
    ShowResumedRun();
  }
  // A purchase's or a bonus claim's answer settles the balance before the next spin.
  Slot5x3Controller* controller = _controller.get();
  // OnSpinStarted clears _resultReceived, so the button, which then reads as stop, cannot be
  // pressed until the answer has arrived. This is recomputed every frame, so setting the button's
  // state elsewhere would not last.
  SetInteractable(spinButton, _resultReceived && !(controller && (controller->IsPurchaseAwaited() ||
                                                                  controller->IsClaimAwaited())));
}

// The run is checked again because a frame may have passed since the event. The bet is locked as
// it is after a free spin in OnSpinCompleted, and the auto spin button is left as it is.
void SlotsUI::ShowResumedRun() {
  Slot5x3Controller* controller = _controller.get();
  if (!controller || !controller->IsFreeSpin()) return;
  ShowFreeSpinPanel(controller->Model().amountFreeSpins);
  SetInteractable(decreaseBetButton, false);
  SetInteractable(increaseBetButton, false);
  SetInteractable(maxBetButton, false);
}

// _freeSpins marks that the panel is already on show, so the fade runs once per run and later
// calls change only the number.
void SlotsUI::ShowFreeSpinPanel(int count) {
  if (!_freeSpins) {
    _freeSpins = true;
    if (_topPanel) {
      if (engine::ui::Image* back = _topPanel->freeSpinBack.get()) engine::ui::UITweens::Fade(back, 1, FadeTime);
      if (engine::ui::Text* field = _topPanel->freeSpinField.get()) engine::ui::UITweens::Fade(field, 1, FadeTime);
    }
  }
  if (_topPanel) SetText(_topPanel->freeSpinField, "Free spins: " + std::to_string(count));
}

// _error is cleared at once, or Update would open a new window every frame. Code 1 leads to the
// chips purchase window and releases _errorPopup, so later errors are shown again. For other codes
// _errorPopup stays set, and the popup's callback leads out of the scene.
void SlotsUI::ShowErrorPopup() {
  _errorPopup = true;
  _error = false;
  GameCore::UI::WindowSystem::IWindowManager* windows = _windowsManager.Value();
  if (_errorCode == 1) {
    _errorPopup = false;
    if (!windows) return;
    // The window gets this callback twice, so either of its two outcomes reloads the balance.
    engine::Action<> refresh = engine::Action<>::Owned(this, [this] { RefreshBalance(); });
    windows->Open(WindowsList::ChipsPurchaseWindow, WindowArgs{_controller.get(), refresh, refresh});
    return;
  }
  if (!windows) return;
  windows->Open(WindowsList::WarningPopup, WindowArgs{Term(WarningKey), Term(ConnectionLostKey),
                                                     engine::Action<>(engine::Bind<&SlotsUI::ErrorExit>(this))});
}

void SlotsUI::SetBetButtons(bool interactable) {
  SetInteractable(maxBetButton, interactable);
  // Auto spin is switched together with the bet buttons here, but the free spin lock in
  // OnSpinCompleted leaves it usable.
  SetInteractable(autoSpinButton, interactable);
  SetInteractable(increaseBetButton, interactable);
  SetInteractable(decreaseBetButton, interactable);
}

void SlotsUI::OnSpinResultReceived() { _resultReceived = true; }

// Errors are ignored while the warning popup blocks them. If two arrive before the next Update,
// the later code wins.
void SlotsUI::OnControllerError(int code) {
  if (_errorPopup) return;
  _errorCode = code;
  _error = true;
}

// Only the newest balance reaches the display: 500 and then 450 within one frame shows "$450".
void SlotsUI::OnControllerBalanceChanged(int balance) {
  _newBalance = balance;
  _balanceChanged = true;
}

// A run is shown from its start notice on; one the server plays on from an
// earlier visit is shown here.
void SlotsUI::OnFreeSpinState(bool running) {
  // The end of a run is not handled here; OnSpinCompleted hides the panel when no free spins are
  // left.
  if (running) _runShown = true;
}

void SlotsUI::OnControllerDisconnected() {}
void SlotsUI::OnControllerReconnected() {}

void SlotsUI::OnSpinStarted(const SlotSignals::SlotSpinStartedSignal& signal) {
  _resultReceived = false;
  SetText(spinText, Term(StopKey));
  ShowBalance(signal.Balance);
  SetBetButtons(false);
  Slot5x3Controller* controller = _controller.get();
  // During auto spin the previous win stays visible until OnSpinCompleted replaces it; a single
  // spin starts with an empty field.
  if (!controller || !controller->IsAutoSpin()) SetText(winText, "");
}

void SlotsUI::OnSpinCompleted() {
  Slot5x3Controller* controller = _controller.get();
  const auto* answer = controller ? controller->Result().get() : nullptr;
  SetText(spinText, Term(SpinKey));
  if (answer) SetText(winText, Money(answer->slotWinAmount));
  // Must come before the free spin branch, which locks the three bet buttons again. In the reverse
  // order the bet could be changed during a run.
  SetBetButtons(true);
  if (!answer) return;
  if (answer->freeSpinsCount > 0) {
    ShowFreeSpinPanel(answer->freeSpinsCount);
    SetInteractable(decreaseBetButton, false);
    SetInteractable(increaseBetButton, false);
    SetInteractable(maxBetButton, false);
  } else if (_freeSpins) {
    // Reached when a run was on show and the answer has no free spins left. Resetting the flag
    // lets the next run fade in again.
    _freeSpins = false;
    if (_topPanel) {
      if (engine::ui::Image* back = _topPanel->freeSpinBack.get()) engine::ui::UITweens::Fade(back, 0, FadeTime);
      if (engine::ui::Text* field = _topPanel->freeSpinField.get()) engine::ui::UITweens::Fade(field, 0, FadeTime);
    }
  }
  // winAmount is shown as the balance, while the win text above takes slotWinAmount; the two must
  // not be swapped. A negative value leaves the old balance standing.
  ShowBalance(answer->winAmount);
}

void SlotsUI::OnBetChanged(const SlotSignals::SlotBetChangedSignal& signal) {
  // Widened before multiplying, so that a large bet cannot overflow int: 60000000 on 40 lines is
  // 2400000000, above the 32-bit limit of 2147483647.
  SetText(totalBetText, "$ " + std::to_string(static_cast<long long>(signal.CurrentBet) * signal.Lines));
}

void SlotsUI::OnBonusGameCompleted(const SlotSignals::SlotBonusGameCompletedSignal& signal) {
  Slot5x3Controller* controller = _controller.get();
  const auto* answer = controller ? controller->Result().get() : nullptr;
  // The bonus win is added to the win of the spin: 75 from the lines and 200 from the bonus show
  // as "$275". Without an answer the bonus stands alone.
  const long long base = answer ? answer->slotWinAmount : 0;
  SetText(winText, "$" + std::to_string(base + signal.WinAmount));
}

void SlotsUI::OnDestroy() { Unhook(); }

// Mirrors Init: each event and click handler added there is removed here with the same binding, so
// that nothing calls into a destroyed HUD. A handler added in Init needs its counterpart here.
// With no controller left, only its events are skipped.
void SlotsUI::Unhook() {
  _subscriptions.Clear();
  if (Slot5x3Controller* controller = _controller.get()) {
    controller->FreeSpinStateEvent -= engine::Bind<&SlotsUI::OnFreeSpinState>(this);
    controller->SpinResultReceived -= engine::Bind<&SlotsUI::OnSpinResultReceived>(this);
    controller->OnDisconnected -= engine::Bind<&SlotsUI::OnControllerDisconnected>(this);
    controller->OnReconnected -= engine::Bind<&SlotsUI::OnControllerReconnected>(this);
    controller->OnError -= engine::Bind<&SlotsUI::OnControllerError>(this);
    controller->OnBalanceChanged -= engine::Bind<&SlotsUI::OnControllerBalanceChanged>(this);
  }
  Unwire(spinButton, engine::Bind<&SlotsUI::OnSpinButtonClicked>(this));
  Unwire(autoSpinButton, engine::Bind<&SlotsUI::OnAutoSpinButtonClicked>(this));
  Unwire(increaseBetButton, engine::Bind<&SlotsUI::OnIncreaseBetClicked>(this));
  Unwire(decreaseBetButton, engine::Bind<&SlotsUI::OnDecreaseBetClicked>(this));
  Unwire(maxBetButton, engine::Bind<&SlotsUI::OnMaxBetClicked>(this));
  Unwire(infoButton, engine::Bind<&SlotsUI::OnInfoButtonClicked>(this));
  Unwire(exitButton, engine::Bind<&SlotsUI::OnExitButtonClicked>(this));
}

}  // namespace Gameplay::Slots::UI
