#pragma once
// One chips purchase inside the slot scene, from the moment the crystals are
// taken (ChipsPurchaseLedger::Begin) until its outcome is known. It lives on
// the slot machine's object, so it outlives the window that started it and
// ends with the scene. The chips are asked through the slot match once it is
// joined; the server's answer to the purchase settles it (op code 4: the
// chips arrived; a refusal: the crystals come back). Without an answer
// within TimeOut seconds the player is told the connection is lost, but the
// purchase stays open: its answer may still come, and when the match is
// joined again with the answer lost, the balance of the join settles it.
// When the scene ends first, the ledger settles it at the next join.
#include <functional>

#include "platform/engine/core/Delegate.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/tween/Tween.h"
#include "slots/controller/Slot5x3Controller.h"

namespace UI::Windows {

class PendingChipsPurchase : public engine::Behaviour {
 public:
  static constexpr float TimeOut = 4.0f;
  static constexpr const char* WarningKey = "UIMetaHeads/WARNING";
  static constexpr const char* ConnectionLostKey = "UIMetaTexts/UNABLE_TO_CONNECT";

  // The purchase the ledger has opened (crystals taken): asks the
  // controller's match for `amount` chips. `onBalance` hears the balance
  // after the chips arrived; `onWarningClosed` is the connection warning's
  // close action. Null without a controller (the purchase is refunded).
  static PendingChipsPurchase* Start(Tavrin::MiniGames::Slots::Slot5x3Controller* controller, int amount,
                                     std::function<void(int)> onBalance, engine::Action<> onWarningClosed);

  bool IsPending() const { return _pending; }
  bool IsSent() const { return _sent; }

 protected:
  void OnDestroy() override;

 private:
  void Begin(int amount);
  void Send();
  void OnJoined();
  void OnAnswered(bool credited, int balance);
  void OnTimeOut();
  void Succeed(int balance);
  void Fail();
  void ShowWarning();
  static void OpenWarning(const engine::Action<>& onClosed);
  void Finish();

  engine::Ref<Tavrin::MiniGames::Slots::Slot5x3Controller> _controller;
  std::function<void(int)> _onBalance;
  engine::Action<> _onWarningClosed;
  int _amount = 0;
  bool _pending = false;
  bool _sent = false;
  bool _warned = false;
  engine::Tween _timeOut;
};

}  // namespace UI::Windows
