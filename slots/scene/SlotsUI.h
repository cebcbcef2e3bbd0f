#pragma once
// The slot scene's HUD: spin, auto-spin, bet and info buttons, the balance,
// total-bet and win labels, the theme's free-spin panel, the error and
// low-balance popups and the way back to the hotel. It drives the slot
// controller through its public operations and follows its events and the
// slot signals. The controller raises its events on the main thread; the
// handlers still only record what arrived, for the next per-frame update.
// The spin button waits while a chips purchase awaits its answer; a
// free-spin run the server plays on from an earlier visit shows its panel and
// keeps the bet buttons off.
#include <vector>

#include "economy/currency/Wallet.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "framework/ui/window/IWindowManager.h"
#include "platform/engine/async/Task.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "slots/controller/Slot5x3Controller.h"
#include "slots/model/SlotSignals.h"
#include "slots/model/SlotsType.h"

namespace Gameplay::Slots::UI {

class SlotsUI : public engine::Behaviour {
 public:
  using Slot5x3Controller = Tavrin::MiniGames::Slots::Slot5x3Controller;
  using SlotsType = Tavrin::MiniGames::Slots::Data::SlotsType;

  struct SlotTopPanelView {
    SlotsType type = SlotsType::Nope;
    engine::Ref<engine::GameObject> go;
    engine::Ref<engine::ui::Image> freeSpinBack;
    engine::Ref<engine::ui::Text> freeSpinField;
  };
  struct SlotBasedTopPanels {
    std::vector<SlotTopPanelView> panels;
  };

  static constexpr float FadeTime = 0.5f;
  static constexpr const char* SpinKey = "Buttons/SPIN";
  static constexpr const char* StopKey = "Buttons/STOP";
  static constexpr const char* WarningKey = "UIMetaHeads/WARNING";
  static constexpr const char* ConnectionLostKey = "UIMetaTexts/UNABLE_TO_CONNECT";
  static constexpr const char* MainSceneName = "Main";
  static constexpr const char* LobbyWindowKey = "SlotSelectWindow";

  // Set in the scene.
  engine::Ref<engine::ui::Button> spinButton;
  engine::Ref<engine::ui::Button> autoSpinButton;
  engine::Ref<engine::ui::Button> increaseBetButton;
  engine::Ref<engine::ui::Button> decreaseBetButton;
  engine::Ref<engine::ui::Button> maxBetButton;
  engine::Ref<engine::ui::Button> infoButton;
  engine::Ref<engine::ui::Button> exitButton;
  engine::Ref<engine::ui::Text> balanceText;
  engine::Ref<engine::ui::Text> totalBetText;
  engine::Ref<engine::ui::Text> winText;
  engine::Ref<engine::ui::Text> spinText;
  engine::Ref<engine::ui::Image> title;
  SlotBasedTopPanels topPanels;

  // Once, by the launcher.
  void Init(Slot5x3Controller* controller);

  // The button handlers.
  void OnSpinButtonClicked();
  void OnAutoSpinButtonClicked();
  void OnIncreaseBetClicked();
  void OnDecreaseBetClicked();
  void OnMaxBetClicked();
  void OnInfoButtonClicked();
  void OnExitButtonClicked();
  // The warning's close action: leaves without reopening the lobby.
  void ErrorExit();

  bool ResultReceived() const { return _resultReceived; }
  bool FreeSpinsShown() const { return _freeSpins; }
  bool ErrorPopupShown() const { return _errorPopup; }
  Slot5x3Controller* Controller() const { return _controller.get(); }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Task<> RefreshBalance();
  void ShowBalance(int balance);
  void ShowErrorPopup();
  void SetBetButtons(bool interactable);
  void LeaveScene();

  void OnSpinResultReceived();
  void OnControllerError(int code);
  void OnControllerBalanceChanged(int balance);
  void OnControllerDisconnected();
  void OnControllerReconnected();
  void OnFreeSpinState(bool running);
  void ShowResumedRun();
  void ShowFreeSpinPanel(int count);
  void OnSpinStarted(const Tavrin::MiniGames::Slots::SlotSpinStartedSignal& signal);
  void OnSpinCompleted();
  void OnBetChanged(const Tavrin::MiniGames::Slots::SlotBetChangedSignal& signal);
  void OnBonusGameCompleted(const Tavrin::MiniGames::Slots::SlotBonusGameCompletedSignal& signal);
  void Unhook();

  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> _windowsManager;
  GameCore::GameManagerReference<Currency::Wallet> _wallet;

  engine::Ref<Slot5x3Controller> _controller;
  GameCore::SignalSubscriptions _subscriptions;
  bool _resultReceived = true;
  bool _freeSpins = false;
  bool _error = false;
  int _errorCode = 0;
  bool _errorPopup = false;
  int _newBalance = 0;
  bool _balanceChanged = false;
  bool _leaving = false;
  bool _runShown = false;
  SlotTopPanelView* _topPanel = nullptr;
};

}  // namespace Gameplay::Slots::UI
