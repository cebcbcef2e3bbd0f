#include "slots/protocol/SlotsMatchMaking.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <mutex>

#include "platform/net/client/NetActivity.h"

#include <exception>

#include "platform/engine/core/Exceptions.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/serial/core/SerializationException.h"
#include "platform/serial/json/JsonUtility.h"
#include "platform/serial/json/ReflectiveJson.h"

namespace Gameplay::Slots::Server {

SlotsMatchMaking::SlotsMatchMaking(std::string slotType) : _slotType(std::move(slotType)) {}

SlotsMatchMaking::~SlotsMatchMaking() {
  UnhookMatch();
  UnregisterJoinReply();
}

GameServer::IServerCommunication* SlotsMatchMaking::ServerCommunication() const {
  GameServer::IServer* server = _serverConnection.Value();
  return server ? server->ServerCommunication() : nullptr;
}

GameServer::IMatchmakingManager* SlotsMatchMaking::MatchMaking() const {
  GameServer::IServer* server = _serverConnection.Value();
  return server ? server->MatchmakingManager() : nullptr;
}


// A message the match answers counts as network work (for the scripted
// frames, which wait for it) until the next match message arrives, the
// match is left, or 3 s of real time have passed.
struct SlotsMatchMaking::AnswerWaits {
  static constexpr double MaxWaitSeconds = 3;
  std::mutex mutex;
  std::deque<std::shared_ptr<void>> tokens;

  void Add() {
    std::shared_ptr<void> token = engine::net::NetActivity::BeginFor(MaxWaitSeconds);
    std::lock_guard lock(mutex);
    tokens.push_back(std::move(token));
  }
  void ReleaseOne() {
    std::lock_guard lock(mutex);
    if (!tokens.empty()) tokens.pop_front();
  }
  void ReleaseAll() {
    std::lock_guard lock(mutex);
    tokens.clear();
  }
};

template <class T>
void SlotsMatchMaking::SendMatchState(const T& record) {
  GameServer::IMatchmakingManager* match = MatchMaking();
  if (!match) throw engine::InvalidOperationException("No match channel.");
  if (_matchId.empty()) throw engine::InvalidOperationException("No match joined.");
  if (!_answerWaits) _answerWaits = std::make_shared<AnswerWaits>();
  _answerWaits->Add();
  match->SendMatchState(_matchId, ClientOpCode, serial::ReflectiveJson::ToJson(record));
}

// ---- joining ----

void SlotsMatchMaking::RegisterJoinReply() {
  GameServer::IServerCommunication* commands = ServerCommunication();
  if (!commands || _joinReplyRegistered) return;
  commands->AddListener<StringValue>(JoinCommand, engine::Bind<&SlotsMatchMaking::OnJoinReply>(this));
  _joinReplyRegistered = true;
  _registeredOn = commands;
}

void SlotsMatchMaking::UnregisterJoinReply() {
  if (!_joinReplyRegistered) return;
  _joinReplyRegistered = false;
  GameServer::IServerCommunication* commands = ServerCommunication();
  // The channel the handler was registered on may be gone with its server.
  if (commands && commands == _registeredOn)
    commands->RemoveListener<StringValue>(JoinCommand, engine::Bind<&SlotsMatchMaking::OnJoinReply>(this));
  _registeredOn = nullptr;
}

void SlotsMatchMaking::SendJoinRequest() {
  GameServer::IServerCommunication* commands = ServerCommunication();
  if (!commands) return;
  commands->SendRequest(JoinCommand, JoinData(_slotType));
}

void SlotsMatchMaking::Initialize() {
  if (_left) return;
  GameServer::IServer* server = _serverConnection.Value();
  if (!server) {
    engine::Log::Warning("[SlotsMatchMaking] No game server: the slot match cannot be joined");
    OnMatchError.Invoke();
    return;
  }
  RegisterJoinReply();
  GameServer::IServerCommunication* commands = ServerCommunication();
  if (commands && commands->IsConnected()) {
    SendJoinRequest();
    return;
  }
  if (!commands) engine::Log::Warning("[SlotsMatchMaking] No command channel yet: joining once connected");
  OnSocketClosed();
}

void SlotsMatchMaking::OnJoinReply(const StringValue& reply) {
  if (_left) return;
  if (reply.value.empty()) {
    engine::Log::Warning("[SlotsMatchMaking] joinSlots answered without a match id");
    return;
  }
  // A second reply moves to its match; the handlers stay hooked once.
  HookMatch();
  _matchId = reply.value;
  _joined = false;
  if (GameServer::IMatchmakingManager* match = MatchMaking()) match->SendJoin(_matchId);
}

void SlotsMatchMaking::HookMatch() {
  if (_hooked) return;
  GameServer::IServer* server = _serverConnection.Value();
  GameServer::IMatchmakingManager* match = MatchMaking();
  if (match) {
    match->OnMatchState += engine::Bind<&SlotsMatchMaking::OnMatchState>(this);
    match->OnSocketUpdated += engine::Bind<&SlotsMatchMaking::OnSocketUpdated>(this);
  }
  if (server) {
    server->OnSocketDisconnectedEvent += engine::Bind<&SlotsMatchMaking::OnSocketClosed>(this);
    server->OnSocketReceivedErrorEvent += engine::Bind<&SlotsMatchMaking::OnSocketError>(this);
  }
  _hooked = true;
  _hookedServer = server;
  _hookedMatch = match;
}

void SlotsMatchMaking::UnhookMatch() {
  if (!_hooked) return;
  _hooked = false;
  // Only objects that are still the registered ones are touched.
  GameServer::IServer* server = _serverConnection.Value();
  if (server && server == _hookedServer) {
    server->OnSocketDisconnectedEvent -= engine::Bind<&SlotsMatchMaking::OnSocketClosed>(this);
    server->OnSocketReceivedErrorEvent -= engine::Bind<&SlotsMatchMaking::OnSocketError>(this);
    if (GameServer::IMatchmakingManager* match = server->MatchmakingManager(); match && match == _hookedMatch) {
      match->OnMatchState -= engine::Bind<&SlotsMatchMaking::OnMatchState>(this);
      match->OnSocketUpdated -= engine::Bind<&SlotsMatchMaking::OnSocketUpdated>(this);
    }
  }
  _hookedServer = nullptr;
  _hookedMatch = nullptr;
}

void SlotsMatchMaking::OnSocketUpdated() {
  if (_left) return;
  _joined = false;
  UnhookMatch();
  if (GameServer::IMatchmakingManager* match = MatchMaking(); match && !_matchId.empty()) match->SendLeave(_matchId);
  RegisterJoinReply();
  SendJoinRequest();
}

void SlotsMatchMaking::OnSocketClosed() {
  _joined = false;
  if (_serverConnection.Value()) Reconnect();
  OnMatchDisconnected.Invoke();
}

void SlotsMatchMaking::Reconnect() {
  GameServer::IServer* server = _serverConnection.Value();
  if (!server) return;
  std::weak_ptr<SlotsMatchMaking> weak = weak_from_this();
  engine::Task<GameServer::IServer*> connecting = server->Connect();
  // Not awaited by the caller; when the connection is back and no socket
  // change has rejoined meanwhile, the match is asked for here.
  [](engine::Task<GameServer::IServer*> task, std::weak_ptr<SlotsMatchMaking> weak) -> engine::Task<> {
    GameServer::IServer* connected = co_await task;
    std::shared_ptr<SlotsMatchMaking> self = weak.lock();
    if (!connected || !self || self->_left || self->_hooked) co_return;
    self->RegisterJoinReply();
    if (GameServer::IServerCommunication* commands = self->ServerCommunication(); commands && commands->IsConnected())
      self->SendJoinRequest();
  }(std::move(connecting), std::move(weak));
}

void SlotsMatchMaking::OnSocketError() { OnMatchError.Invoke(); }

// ---- match messages ----

void SlotsMatchMaking::OnMatchState(const GameServer::MatchState& state) {
  if (_left) return;
  if (state.matchId != _matchId) {
    engine::Log::Warning(engine::Format("[SlotsMatchMaking] A message of match {0} dropped: joined {1}",
                                        state.matchId, _matchId));
    return;
  }
  if (_answerWaits) _answerWaits->ReleaseOne();
  try {
    HandleMatchState(state);
  } catch (const std::exception& e) {
    engine::Log::Error(engine::Format("SocketOnReceivedMatchState error: {0}", e.what()));
  }
}

void SlotsMatchMaking::HandleMatchState(const GameServer::MatchState& state) {
  engine::Log::Info(engine::Format("SocketOnReceivedMatchState: {0}; {1}", state.opCode, state.state));
  const Response response = serial::JsonUtility::FromJson<Response>(state.state);
  engine::Log::Info("Response: " + response.jsonData);
  switch (state.opCode) {
    case 0: {
      _player = serial::JsonUtility::FromJson<Player>(response.jsonData);
      _joined = true;
      OnGameStarted.Invoke(_player);
      engine::Log::Info(engine::Format("Player: {0}", _player.balance));
      OnMatchReconnected.Invoke();
      // Claims sent before a lost socket may never have arrived: all go again.
      for (Claim& claim : _claims) claim.sent = false;
      SendClaims();
      break;
    }
    case 1: {
      OnBetResponse.Invoke();
      AnswerSlotSpin answer;
      std::string why;
      try {
        answer = AnswerSlotSpin::FromJson(response.jsonData);
        if (!answer.Check(_iconCount, why)) throw serial::SerializationException(why);
      } catch (const std::exception& e) {
        engine::Log::Error(engine::Format("[SlotsMatchMaking] A malformed spin answer: {0}", e.what()));
        OnMatchError.Invoke();
        return;
      }
      OnSpinResponse.Invoke(answer);
      engine::Log::Info(engine::Format(" ANSWER: {0} || {1} || {2} || {3}", answer.CombinationText(),
                                       answer.WonText(), answer.winAmount, answer.slotWinAmount));
      break;
    }
    case 2:
    case -1:
      _joined = false;
      if (GameServer::IMatchmakingManager* match = MatchMaking()) match->SendLeave(_matchId);
      OnLowBalance.Invoke();
      break;
    case 3:
      SettleClaim(false);
      OnMatchError.Invoke();
      break;
    case -2:
      OnMatchError.Invoke();
      break;
    case 4: {
      const Player player = serial::JsonUtility::FromJson<Player>(response.jsonData);
      SettleClaim(true);
      OnBalanceUpdated.Invoke(player.balance);
      break;
    }
    default:
      break;
  }
}

// ---- messages to the match ----

void SlotsMatchMaking::Bet(int amount, int lines) {
  try {
    SendMatchState(MatchData{BetCommand, amount, lines, 0});
  } catch (const std::exception& e) {
    engine::Log::Error(engine::Format("MakeBet ERROR: {0}", e.what()));
    return;
  }
  OnBetSent.Invoke();
}

void SlotsMatchMaking::AddBalance(int amount) {
  try {
    SendMatchState(MatchData{AddBalanceCommand, 0, 0, amount});
  } catch (const std::exception& e) {
    engine::Log::Error(engine::Format("AddBalance ERROR: {0}", e.what()));
  }
}

void SlotsMatchMaking::BonusGameReward(int winAmount) {
  if (_left) return;
  _claims.push_back({winAmount, false});
  if (_joined) {
    SendClaims();
  } else {
    engine::Log::Info(
        engine::Format("[SlotsMatchMaking] The bonus claim of {0} waits until the match is joined again", winAmount));
  }
}

void SlotsMatchMaking::SendClaims() {
  if (!_joined || _left) return;
  for (Claim& claim : _claims) {
    if (claim.sent) continue;
    try {
      SendMatchState(BonusData{BonusCommand, claim.winAmount});
    } catch (const std::exception& e) {
      engine::Log::Error(engine::Format("BonusGameReward ERROR: {0}", e.what()));
      return;  // kept for the next join
    }
    claim.sent = true;
    engine::Log::Info(engine::Format("[SlotsMatchMaking] The bonus claim of {0} sent into match {1}", claim.winAmount,
                                     _matchId));
  }
}

void SlotsMatchMaking::SettleClaim(bool credited) {
  auto claim = std::find_if(_claims.begin(), _claims.end(), [](const Claim& c) { return c.sent; });
  if (claim == _claims.end()) return;
  if (credited)
    engine::Log::Info(engine::Format("[SlotsMatchMaking] The bonus claim of {0} was credited", claim->winAmount));
  else
    engine::Log::Warning(engine::Format("[SlotsMatchMaking] The bonus claim of {0} was refused", claim->winAmount));
  _claims.erase(claim);
}

void SlotsMatchMaking::Leave() {
  if (_left) return;
  if (GameServer::IMatchmakingManager* match = MatchMaking()) {
    if (!_matchId.empty()) match->SendLeave(_matchId);
  }
  UnregisterJoinReply();
  UnhookMatch();
  if (_answerWaits) _answerWaits->ReleaseAll();
  for (const Claim& claim : _claims)
    engine::Log::Warning(engine::Format("[SlotsMatchMaking] The bonus claim of {0} is given up unanswered: the match "
                                        "was left",
                                        claim.winAmount));
  _claims.clear();
  _joined = false;
  _left = true;
}

}  // namespace Gameplay::Slots::Server
