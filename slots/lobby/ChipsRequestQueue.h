#pragma once
// The lobby's requests that change the chips on the server ("addCurrency",
// "subCurrency"). The answers (RemoteCurrencyUpdatedSignal and
// RemoteCurrencyFailedSignal) do not say which request they answer, so one
// request is sent at a time and the next answer settles it; later requests
// wait in order. The queue keeps itself alive while it holds requests, so a
// refund or a paid chest is settled after the lobby is gone; the callbacks
// check for themselves what still lives.
//
// A chips purchase (a request with a crystal price, opened in the
// ChipsPurchaseLedger) reads the balance before it is sent. A failure does
// not tell whether the chips arrived (the socket may have dropped after the
// server credited them): a balance read afterwards settles the purchase, and
// its success or failure callback follows that outcome. When the balance
// cannot be read, the purchase stays open for the next balance read.
#include <deque>
#include <functional>
#include <memory>

#include "economy/currency/Wallet.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/server/IServer.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "platform/engine/async/Task.h"

namespace UI::Windows {

class ChipsRequestQueue : public std::enable_shared_from_this<ChipsRequestQueue> {
 public:
  struct Request {
    bool add = true;  // addCurrency, else subCurrency
    int amount = 0;
    // The crystals paid for the chips (a purchase the ledger holds), or 0.
    int price = 0;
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
  static engine::Task<> SendWhenReady(std::shared_ptr<ChipsRequestQueue> self);
  static engine::Task<> SettlePurchase(std::shared_ptr<ChipsRequestQueue> self);
  void Send();
  void OnAnswer(bool success);
  void Settle(bool success);
  // The balance on the server; nothing when it cannot be read.
  static engine::Task<std::optional<int>> ReadBalance(std::shared_ptr<ChipsRequestQueue> self);

  std::deque<Request> _queue;
  bool _inFlight = false;
  // The answer arrived and the purchase is being settled by a balance read.
  bool _settling = false;
  std::shared_ptr<ChipsRequestQueue> _self;
  GameCore::SignalSubscriptions _subscriptions;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<GameServer::IServer> _server;
};

}  // namespace UI::Windows
