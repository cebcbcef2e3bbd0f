/*
 * Runs the chips requests as a loop: Push queues one, SendNext starts the head, an answer signal
 * reaches OnAnswer, and Settle pops the head, calls its callback and starts the next. A head with
 * a price takes a longer path, with a balance read before it is sent and another after a failed
 * answer, and the ledger is told of each step. _inFlight marks a started head that is not yet
 * settled, and _settling marks the time of that second read.
 */
#include "slots/lobby/ChipsRequestQueue.h"

#include "framework/signals/catalogue/FrameworkSignals.h"
#include "platform/engine/core/Log.h"
#include "slots/windows/ChipsPurchaseLedger.h"

namespace UI::Windows {

// The queue must be owned by a shared_ptr, because Push calls shared_from_this. The private
// constructor rules out make_shared here.
std::shared_ptr<ChipsRequestQueue> ChipsRequestQueue::Create() {
  return std::shared_ptr<ChipsRequestQueue>(new ChipsRequestQueue());
}

ChipsRequestQueue::~ChipsRequestQueue() = default;

void ChipsRequestQueue::Push(Request request) {
  _queue.push_back(std::move(request));
  // This self-reference is a deliberate cycle; SendNext breaks it when the queue runs empty.
  _self = shared_from_this();
  if (!_inFlight) SendNext();
}

void ChipsRequestQueue::SendNext() {
  if (_queue.empty()) {
    _subscriptions.Clear();
    _self.reset();  // may end this object: nothing follows
    return;
  }
  _inFlight = true;
  // Subscribed once per busy spell. The handlers hold only a weak pointer, so _self alone decides
  // how long the queue lives.
  if (_subscriptions.Empty()) {
    std::weak_ptr<ChipsRequestQueue> weak = weak_from_this();
    GameCore::ISignalSystem* bus = _signalSystem.Value();
    _subscriptions.Subscribe<Currency::RemoteCurrencyUpdatedSignal>(bus, engine::Action<>([weak] {
                                                                      if (auto self = weak.lock()) self->OnAnswer(true);
                                                                    }));
    _subscriptions.Subscribe<Currency::RemoteCurrencyFailedSignal>(bus, engine::Action<>([weak] {
                                                                     if (auto self = weak.lock()) self->OnAnswer(false);
                                                                   }));
  }
  GameServer::IServer* server = _server.Value();
  // A plain request on a live connection goes out within this call; the others have to await
  // something first.
  if ((server && !server->IsConnected()) || _queue.front().price > 0)
    SendWhenReady(shared_from_this());
  else
    Send();
}

// The wallet returns a bare int, so failure is passed through a shared flag. An empty result means
// unknown, while 0 is a real balance.
engine::Task<std::optional<int>> ChipsRequestQueue::ReadBalance(std::shared_ptr<ChipsRequestQueue> self) {
  Currency::Wallet* wallet = self->_wallet.Value();
  if (!wallet) co_return std::nullopt;
  auto failed = std::make_shared<bool>(false);
  // A named action: GCC 12 destroys a capturing temporary of a co_await twice.
  engine::Action<> onFailure = [failed] { *failed = true; };
  engine::Task<int> read = wallet->GetRemoteCurrency(Currency::RemoteCurrencyType::D, onFailure);
  const int balance = co_await read;
  if (*failed) co_return std::nullopt;
  co_return balance;
}

engine::Task<> ChipsRequestQueue::SendWhenReady(std::shared_ptr<ChipsRequestQueue> self) {
  if (GameServer::IServer* server = self->_server.Value(); server && !server->IsConnected()) co_await server->Connect();
  if (!self->_queue.empty() && self->_queue.front().price > 0) {
    // The balance before the purchase, which settles it if its answer is lost.
    engine::Task<std::optional<int>> reading = ReadBalance(self);
    const std::optional<int> before = co_await reading;
    if (!before) {
      engine::Log::Warning("[SlotSelectWindow] The chips cannot be read: the purchase is not sent");
      ChipsPurchaseLedger::Refund();
      self->Settle(false);
      co_return;
    }
    // Recorded before Send, so the ledger knows the earlier balance by the time an answer can
    // come.
    ChipsPurchaseLedger::Sending(*before);
  }
  // Without a connection the send fails, which arrives as RemoteCurrencyFailedSignal.
  self->Send();
}

void ChipsRequestQueue::Send() {
  if (_queue.empty()) return;
  Currency::Wallet* wallet = _wallet.Value();
  if (!wallet) {
    engine::Log::Warning("[SlotSelectWindow] No wallet: the chips request fails");
    OnAnswer(false);
    return;
  }
  const Request& head = _queue.front();
  if (head.add)
    wallet->AddRemoteCurrency(head.amount);
  else
    wallet->SubtractRemoteCurrency(head.amount);
}

void ChipsRequestQueue::OnAnswer(bool success) {
  // Signals that come with nothing in flight, or during the balance read after a failure, must not
  // settle the head a second time.
  if (!_inFlight || _settling || _queue.empty()) return;
  if (_queue.front().price <= 0) {
    Settle(success);
    return;
  }
  if (success) {
    ChipsPurchaseLedger::Credited();
    Settle(true);
    return;
  }
  _settling = true;
  SettlePurchase(shared_from_this());
}

engine::Task<> ChipsRequestQueue::SettlePurchase(std::shared_ptr<ChipsRequestQueue> self) {
  // The answer is lost or a refusal: the balance now tells whether the chips arrived.
  engine::Task<std::optional<int>> reading = ReadBalance(self);
  const std::optional<int> balance = co_await reading;
  // Cleared before Settle, which may start the next request at once; OnAnswer would drop that
  // request's answer otherwise.
  self->_settling = false;
  if (!balance) {
    engine::Log::Warning("[SlotSelectWindow] The chips purchase stays open until the chips can be read");
    ChipsPurchaseLedger::Release(true);
    self->Settle(false);
    co_return;
  }
  self->Settle(ChipsPurchaseLedger::SettleByBalance(*balance));
}

void ChipsRequestQueue::Settle(bool success) {
  if (!_inFlight || _queue.empty()) return;
  // SendNext may release _self, so this reference keeps the object alive until the method returns.
  auto keep = shared_from_this();
  Request head = std::move(_queue.front());
  _queue.pop_front();
  _inFlight = false;
  const auto& callback = success ? head.onSuccess : head.onFailure;
  if (callback) {
    // A throwing callback must not stop the loop, or the waiting requests would never be sent.
    try {
      callback();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("[SlotSelectWindow] A chips answer failed: ") + e.what());
    }
  }
  SendNext();
}

}  // namespace UI::Windows
