#include "slots/lobby/ChipsRequestQueue.h"

#include "framework/signals/catalogue/FrameworkSignals.h"
#include "platform/engine/core/Log.h"

namespace UI::Windows {

std::shared_ptr<ChipsRequestQueue> ChipsRequestQueue::Create() {
  return std::shared_ptr<ChipsRequestQueue>(new ChipsRequestQueue());
}

ChipsRequestQueue::~ChipsRequestQueue() { Unsubscribe(); }

void ChipsRequestQueue::Push(Request request) {
  _queue.push_back(std::move(request));
  _self = shared_from_this();
  if (!_inFlight) SendNext();
}

void ChipsRequestQueue::SendNext() {
  if (_queue.empty()) {
    Unsubscribe();
    _self.reset();  // may end this object: nothing follows
    return;
  }
  _inFlight = true;
  Subscribe();
  GameServer::IServer* server = _server.Value();
  if (server && !server->IsConnected())
    SendWhenConnected(shared_from_this());
  else
    Send();
}

engine::Task<> ChipsRequestQueue::SendWhenConnected(std::shared_ptr<ChipsRequestQueue> self) {
  if (GameServer::IServer* server = self->_server.Value()) co_await server->Connect();
  // Without a connection the send fails, which arrives as RemoteCurrencyFailedSignal.
  self->Send();
}

void ChipsRequestQueue::Send() {
  if (_queue.empty()) return;
  Currency::Wallet* wallet = _wallet.Value();
  if (!wallet) {
    engine::Log::Warning("[SlotSelectWindow] No wallet: the chips request fails");
    Settle(false);
    return;
  }
  const Request& head = _queue.front();
  if (head.add)
    wallet->AddRemoteCurrency(head.amount);
  else
    wallet->SubtractRemoteCurrency(head.amount);
}

void ChipsRequestQueue::Settle(bool success) {
  if (!_inFlight || _queue.empty()) return;
  auto keep = shared_from_this();
  Request head = std::move(_queue.front());
  _queue.pop_front();
  _inFlight = false;
  const auto& callback = success ? head.onSuccess : head.onFailure;
  if (callback) {
    try {
      callback();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("[SlotSelectWindow] A chips answer failed: ") + e.what());
    }
  }
  SendNext();
}

void ChipsRequestQueue::Subscribe() {
  if (_subscribedTo) return;
  GameCore::ISignalSystem* bus = _signalSystem.Value();
  if (!bus) return;
  std::weak_ptr<ChipsRequestQueue> weak = weak_from_this();
  _updated = [weak] {
    if (auto self = weak.lock()) self->Settle(true);
  };
  _failed = [weak] {
    if (auto self = weak.lock()) self->Settle(false);
  };
  _subscribedTo = bus;
  bus->Subscribe<Currency::RemoteCurrencyUpdatedSignal>(_updated);
  bus->Subscribe<Currency::RemoteCurrencyFailedSignal>(_failed);
}

void ChipsRequestQueue::Unsubscribe() {
  GameCore::ISignalSystem* bus = _subscribedTo;
  if (!bus) return;
  _subscribedTo = nullptr;
  // The bus may be gone with the engine.
  if (_signalSystem.Value() != bus) return;
  bus->Unsubscribe<Currency::RemoteCurrencyUpdatedSignal>(_updated);
  bus->Unsubscribe<Currency::RemoteCurrencyFailedSignal>(_failed);
}

}  // namespace UI::Windows
