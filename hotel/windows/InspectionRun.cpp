/*
 * Runs a timed count of what the rooms pay out and credits the sum at the end. Start() announces
 * the run, subscribes to room collections and builds a sequence that calls back once a second; its
 * completion leads to End(), which unsubscribes, announces the end, pays the wallet and reports
 * the sum.
 */
#include "hotel/windows/InspectionRun.h"

#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"
#include "platform/tween/Tweens.h"

namespace UI::Windows {

std::shared_ptr<InspectionRun> InspectionRun::Start(engine::Action<int> onSecond,
                                                    engine::Action<const bignum::BigInteger&> onEnd) {
  std::shared_ptr<InspectionRun> run(new InspectionRun());
  run->_onEnd = std::move(onEnd);
  run->_running = true;
  if (GameCore::ISignalSystem* bus = run->_signalSystem.Value()) {
    InspectionSignal started;
    started.Started = true;
    bus->Fire(started);
    // The run owns this handler, so a strong pointer in it would keep the run alive for good.
    std::weak_ptr<InspectionRun> weak = run;
    run->_handler = [weak](const Signals::RoomCollectedSignal& signal) {
      if (auto self = weak.lock()) self->OnRoomCollected(signal);
    };
    run->_subscriptions.Subscribe<Signals::RoomCollectedSignal>(bus, run->_handler);
  }
  // The sequence holds the run until it ends; it has no target, so closing
  // the window does not stop it.
  engine::Sequence sequence = engine::Tweens::NewSequence();
  // Step 0 fires at 0 s and step 7 at 7 s; the last interval then puts the end at 8 s.
  for (int i = 0; i < Seconds; ++i) {
    sequence.AppendCallback([run, onSecond, i] { onSecond.InvokeIfAlive(i); });
    sequence.AppendInterval(1.0f);
  }
  sequence.OnComplete([run] { run->End(); });
  return run;
}

void InspectionRun::OnRoomCollected(const Signals::RoomCollectedSignal& signal) {
  if (_running) _totalCollected += signal.Amount;
}

void InspectionRun::End() {
  if (!_running) return;
  _running = false;
  GameCore::ISignalSystem* bus = _subscriptions.Bus();
  _subscriptions.Clear();
  // The end is announced only if the bus subscribed to is still the registered one.
  if (bus && bus == _signalSystem.Value()) {
    InspectionSignal ended;
    ended.Started = false;
    bus->Fire(ended);
  }
  // Credited before the callback and independently of it, so a closed window does not cost the
  // player the sum.
  if (Currency::Wallet* wallet = _wallet.Value()) wallet->Increase(_totalCollected, Currency::CurrencyType::A);
  _onEnd.InvokeIfAlive(_totalCollected);
}

}  // namespace UI::Windows
