#pragma once
// One chips purchase inside the slot scene, from the moment the crystals are
// taken until the server's answer: it listens once to the controller's
// balance report and error, and gives up after TimeOut seconds. On an error
// or the time-out it gives the crystals back, saves and shows the
// connection warning. It keeps itself alive until then, so the outcome is
// not lost when the window that started it closes; the window, while it
// lives, hears the new balance.
#include <functional>
#include <memory>

#include "economy/currency/Wallet.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/save/ISaveSystem.h"
#include "framework/ui/window/IWindowManager.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/objects/Object.h"
#include "platform/tween/Tween.h"
#include "slots/controller/Slot5x3Controller.h"

namespace UI::Windows {

class PendingChipsPurchase : public std::enable_shared_from_this<PendingChipsPurchase> {
 public:
  static constexpr float TimeOut = 4.0f;
  static constexpr const char* WarningKey = "UIMetaHeads/WARNING";
  static constexpr const char* ConnectionLostKey = "UIMetaTexts/UNABLE_TO_CONNECT";

  // The balance the server reported.
  std::function<void(int)> onBalance;
  // The purchase failed (after the refund); the warning's close action.
  engine::Action<> onWarningClosed;

  // Crystals already taken: asks the controller for `amount` chips.
  static std::shared_ptr<PendingChipsPurchase> Start(Tavrin::MiniGames::Slots::Slot5x3Controller* controller,
                                                     int price, int amount, std::function<void(int)> onBalance,
                                                     engine::Action<> onWarningClosed);
  bool IsPending() const { return _pending; }
  // Purchases still waiting for their answer.
  static int PendingCount();

 private:
  void Begin(Tavrin::MiniGames::Slots::Slot5x3Controller* controller, int amount);
  void Succeed(int balance);
  void Fail();
  void Finish();

  engine::Ref<Tavrin::MiniGames::Slots::Slot5x3Controller> _controller;
  int _price = 0;
  bool _pending = false;
  engine::Action<int> _balanceHandler;
  engine::Action<int> _errorHandler;
  engine::Tween _timeOut;
  std::shared_ptr<PendingChipsPurchase> _self;
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<Managers::SaveSystem::ISaveSystem> _saveSystem;
  GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> _windowsManager;
};

}  // namespace UI::Windows
