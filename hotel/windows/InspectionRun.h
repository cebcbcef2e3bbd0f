#pragma once
// One inspection's countdown and sum, which outlive the window that started
// it: for Seconds seconds every RoomCollectedSignal adds its amount; then
// InspectionSignal {false} is fired and the sum is credited to currency A a
// second time. The window follows the run through two callbacks, each
// dropped once the window is gone.
#include <memory>

#include "economy/currency/Wallet.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "platform/bignum/BigInteger.h"
#include "platform/engine/core/Delegate.h"

namespace Signals {
struct RoomCollectedSignal;
}

namespace UI::Windows {

class InspectionRun : public std::enable_shared_from_this<InspectionRun> {
 public:
  static constexpr int Seconds = 8;

  // Fires InspectionSignal {true} and starts counting. `onSecond` gets the
  // step (0 to Seconds - 1) at the start of each second, `onEnd` the sum.
  static std::shared_ptr<InspectionRun> Start(engine::Action<int> onSecond,
                                              engine::Action<const bignum::BigInteger&> onEnd);

  const bignum::BigInteger& totalCollected() const { return _totalCollected; }
  bool running() const { return _running; }

 private:
  InspectionRun() = default;
  void OnRoomCollected(const Signals::RoomCollectedSignal& signal);
  void End();

  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::SignalSubscriptions _subscriptions;
  engine::Action<const Signals::RoomCollectedSignal&> _handler;
  engine::Action<const bignum::BigInteger&> _onEnd;
  bignum::BigInteger _totalCollected;
  bool _running = false;
};

}  // namespace UI::Windows
