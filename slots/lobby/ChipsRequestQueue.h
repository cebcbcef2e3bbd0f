#pragma once
// The lobby's requests that change the chips on the server ("addCurrency",
// "subCurrency"). The answers (RemoteCurrencyUpdatedSignal and
// RemoteCurrencyFailedSignal) do not say which request they answer, so one
// request is sent at a time and the next answer settles it; later requests
// wait in order. The queue keeps itself alive while it holds requests, so a
// refund or a paid chest is settled after the lobby is gone; the callbacks
// check for themselves what still lives.
#include <deque>
#include <functional>
#include <memory>

#include "economy/currency/Wallet.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/server/IServer.h"
#include "framework/signals/ISignalSystem.h"
#include "platform/engine/async/Task.h"
#include "platform/engine/core/Delegate.h"

namespace UI::Windows {

class ChipsRequestQueue : public std::enable_shared_from_this<ChipsRequestQueue> {
 public:
  struct Request {
    bool add = true;  // addCurrency, else subCurrency
    int amount = 0;
    std::function<void()> onSuccess;
    std::function<void()> onFailure;
  };

  static std::shared_ptr<ChipsRequestQueue> Create();
  ~ChipsRequestQueue();

  void Push(Request request);
  // Requests not yet settled, the one in flight included.
  size_t Pending() const { return _queue.size(); }
  bool InFlight() const { return _inFlight; }

 private:
  ChipsRequestQueue() = default;
  void SendNext();
  static engine::Task<> SendWhenConnected(std::shared_ptr<ChipsRequestQueue> self);
  void Send();
  void Settle(bool success);
  void Subscribe();
  void Unsubscribe();

  std::deque<Request> _queue;
  bool _inFlight = false;
  std::shared_ptr<ChipsRequestQueue> _self;
  engine::Action<> _updated;
  engine::Action<> _failed;
  GameCore::ISignalSystem* _subscribedTo = nullptr;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<GameServer::IServer> _server;
};

}  // namespace UI::Windows
