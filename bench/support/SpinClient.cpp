/*
 * Connects one client to a server on this machine, joins a match and then plays bets one at a
 * time. The constructor does the whole set-up and stops at the first failure, leaving a text in
 * error_. The match's event handlers write balance_ and answers_, and the waits poll those two
 * fields, so Spin() may only be called when error() is empty.
 */
#include "bench/support/SpinClient.h"

#include <utility>

#include "bench/support/MainThreadWait.h"
#include "framework/registry/ManagersHolder.h"
#include "online/server/NakamaServer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/core/Log.h"
#include "slots/protocol/SlotsMatchMaking.h"

namespace bench_support {

using Gameplay::Slots::Server::AnswerSlotSpin;
using Gameplay::Slots::Server::SlotsMatchMaking;

SpinClient::SpinClient(int port, const std::string& deviceId, Wait wait) : wait_(std::move(wait)) {
  engine::Log::SetConsoleEnabled(false);
  engine::Engine::Reset();
  GameCore::ManagersHolder::Clear();
  server_ = std::make_shared<GameServer::NakamaServer>("gamesrvkey", "127.0.0.1", port, deviceId, "", "http");
  engine::Task<GameServer::IServer*> connecting = server_->Connect();
  // Result() is read only after the wait has seen the task complete; a wait given up skips it.
  if (!WaitUntil([&] { return connecting.IsCompleted(); }) || connecting.Result() != server_.get()) {
    error_ = "no connection";
    return;
  }
  GameCore::ManagersHolder::AddManager(server_);
  match_ = std::make_shared<SlotsMatchMaking>("Egypt");
  // The handlers are attached before Initialize(), so the first balance cannot arrive unheard.
  match_->OnGameStarted += [this](const SlotsMatchMaking::Player& p) { balance_ = p.balance; };
  match_->OnBalanceUpdated += [this](int b) { balance_ = b; };
  match_->OnSpinResponse += [this](const AnswerSlotSpin& a) {
    ++answers_;
    balance_ = a.winAmount;
  };
  match_->Initialize();
  // balance_ starts at -1, so even a balance of 0 ends this wait; 0 to 39 then fails as too little
  // for one bet of 40.
  if (!WaitUntil([&] { return balance_ >= 0; })) error_ = "no match";
  else if (balance_ < 40) error_ = "no chips: start the server with startingChips (SpinClient::ServerSettings)";
}

SpinClient::~SpinClient() {
  // match_ is null when the connection failed.
  if (match_) match_->Leave();
  match_.reset();
  GameCore::ManagersHolder::Clear();
}

bool SpinClient::WaitUntil(const std::function<bool()>& done) const {
  return wait_ ? wait_(done) : RunMainThreadUntil(done);
}

bool SpinClient::Spin() {
  // Taken before the bet goes out, so an answer that comes at once still counts.
  const int expected = answers_ + 1;
  match_->Bet(1, 40);
  return WaitUntil([&] { return answers_ == expected; });
}

}  // namespace bench_support
