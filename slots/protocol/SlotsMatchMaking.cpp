/*
 * Runs the client's conversation with one slot match. A join goes from the "joinSlots" request
 * through its reply, which hooks the match handlers and sends the join, to op code 0, which marks
 * the match joined and sends the waiting claims. Messages sent into the match queue up in
 * _answerWaits, and incoming answers are paired with them by order alone before their op code is
 * acted on. A closed or replaced socket and a low-balance answer go through LoseMatch, which arms
 * a single retry timer. Leave sets _left, which ends the retries and the sending of claims.
 */
#include "slots/protocol/SlotsMatchMaking.h"

#include <algorithm>
#include <deque>
#include <exception>

#include "platform/engine/async/Timers.h"
#include "platform/engine/core/Exceptions.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/net/client/NetActivity.h"
#include "platform/serial/core/SerializationException.h"
#include "platform/serial/json/JsonUtility.h"
#include "platform/serial/json/ReflectiveJson.h"
#include "slots/protocol/BonusClaimLedger.h"

namespace Gameplay::Slots::Server {

SlotsMatchMaking::SlotsMatchMaking(std::string slotType) : _slotType(std::move(slotType)) {}

// The timer and the handlers are taken back here because the handlers are bound to a raw `this`.
// After Leave these steps find a zero timer and cleared flags and do nothing.
SlotsMatchMaking::~SlotsMatchMaking() {
  if (_rejoinTimer) engine::Timers::Cancel(_rejoinTimer);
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


// The messages the match answers, oldest first. Each counts as network work
// (for the scripted frames, which wait for it) until its answer arrives, the
// match is left, or 3 s of real time have passed. A join counts until the
// server's op code 0.
struct SlotsMatchMaking::AnswerWaits {
  static constexpr double MaxWaitSeconds = 3;
  static constexpr const char* Join = "join";
  struct Message {
    std::string command;
    // Held as long as the entry is queued, so erasing the entry gives up its share of the network
    // work. An entry older than the time limit stays queued, since the pairing by order still
    // needs it.
    std::shared_ptr<void> token;
  };
  std::deque<Message> messages;

  void Add(std::string command) {
    messages.push_back({std::move(command), engine::net::NetActivity::BeginFor(MaxWaitSeconds)});
  }
  // The command the next answer belongs to (empty when none is awaited).
  std::string PopAnswered() {
    // A pending join is passed over because only op code 0 answers it. With "join", "bet",
    // "addBalance" queued, the first answer takes "bet" and leaves "join" and "addBalance".
    for (auto it = messages.begin(); it != messages.end(); ++it) {
      if (it->command == Join) continue;
      std::string command = std::move(it->command);
      messages.erase(it);
      return command;
    }
    return {};
  }
  // Op code 0: the join is confirmed; what was sent before it is never answered.
  void Joined() {
    // Entries up to and including the first join go: "bet", "join", "bonus" becomes "bonus".
    // Without a queued join nothing is erased, so a stray op code 0 cannot upset the order.
    auto join = std::find_if(messages.begin(), messages.end(), [](const Message& m) { return m.command == Join; });
    if (join != messages.end()) messages.erase(messages.begin(), join + 1);
  }
  bool Awaits(const std::string& command) const {
    return std::any_of(messages.begin(), messages.end(), [&](const Message& m) { return m.command == command; });
  }
  size_t Unanswered() const {
    return static_cast<size_t>(
        std::count_if(messages.begin(), messages.end(), [](const Message& m) { return m.command != Join; }));
  }
  void Clear() { messages.clear(); }
};

size_t SlotsMatchMaking::Unanswered() const { return _answerWaits ? _answerWaits->Unanswered() : 0; }

bool SlotsMatchMaking::Awaits(const std::string& command) const {
  return _answerWaits && _answerWaits->Awaits(command);
}

template <class T>
void SlotsMatchMaking::SendMatchState(const T& record) {
  GameServer::IMatchmakingManager* match = MatchMaking();
  if (!match) throw engine::InvalidOperationException("No match channel.");
  if (_matchId.empty()) throw engine::InvalidOperationException("No match joined.");
  // The wait is added only after the send has returned. A send that throws leaves no entry, which
  // would otherwise shift the pairing of every later answer by one.
  match->SendMatchState(_matchId, ClientOpCode, serial::ReflectiveJson::ToJson(record));
  if (!_answerWaits) _answerWaits = std::make_shared<AnswerWaits>();
  _answerWaits->Add(record.command);
}

// ---- joining ----

void SlotsMatchMaking::RegisterJoinReply() {
  GameServer::IServerCommunication* commands = ServerCommunication();
  // Rejoin paths call this each time they ask for the match; the flag keeps the handler from being
  // added again.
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
  // This pointer serves only for the comparison above and is never dereferenced, as its object may
  // be gone.
  _registeredOn = nullptr;
}

void SlotsMatchMaking::SendJoinRequest() {
  GameServer::IServerCommunication* commands = ServerCommunication();
  if (!commands) return;
  // Marks the request as fresh, so that the next retry waits for its reply and a finished
  // reconnect does not ask a second time.
  _joinAsked = true;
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
  // Taken before anything is asked for, so the claim is already queued when op code 0 arrives and
  // SendClaims runs.
  TakeKeptClaim();
  RegisterJoinReply();
  GameServer::IServerCommunication* commands = ServerCommunication();
  if (commands && commands->IsConnected()) {
    SendJoinRequest();
    ScheduleRejoin();
    return;
  }
  if (!commands) engine::Log::Warning("[SlotsMatchMaking] No command channel yet: joining once connected");
  // A channel that is not connected is handled like a closed socket: listeners get
  // OnMatchDisconnected, a connection is started and the retry timer is armed.
  OnSocketClosed();
}

// Hooks the handlers before it sends the join, so the confirming op code 0 finds OnMatchState
// listening. The new id is stored first as well, because messages of any other match are dropped.
// The match counts as joined only from op code 0, not from this reply.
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
  if (GameServer::IMatchmakingManager* match = MatchMaking()) {
    match->SendJoin(_matchId);
    // The op code 0 that confirms the join counts as network work until it arrives.
    if (!_answerWaits) _answerWaits = std::make_shared<AnswerWaits>();
    _answerWaits->Add(AnswerWaits::Join);
  }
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
  // Remembered so that UnhookMatch can tell whether the current objects are still the ones hooked
  // here; they are compared, never called through.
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

// Shared by the ways of losing a match. The open request is forgotten too, since its reply may
// never come, and the retry timer is armed unless one is already running.
void SlotsMatchMaking::LoseMatch() {
  _joined = false;
  _joinAsked = false;
  ScheduleRejoin();
}

// The socket was replaced: the old handlers are taken off, so that the next join reply hooks the
// objects current by then instead of finding _hooked still set. LoseMatch runs before
// SendJoinRequest because it clears _joinAsked, which the request then sets.
void SlotsMatchMaking::OnSocketUpdated() {
  if (_left) return;
  UnhookMatch();
  if (GameServer::IMatchmakingManager* match = MatchMaking(); match && !_matchId.empty()) match->SendLeave(_matchId);
  LoseMatch();
  RegisterJoinReply();
  SendJoinRequest();
}

void SlotsMatchMaking::OnSocketClosed() {
  if (_left) return;
  LoseMatch();
  if (_serverConnection.Value()) Reconnect();
  OnMatchDisconnected.Invoke();
}

void SlotsMatchMaking::JoinAgain() {
  if (GameServer::IMatchmakingManager* match = MatchMaking(); match && !_matchId.empty()) match->SendLeave(_matchId);
  // Later messages would go to the match just left: none is sent until the new join.
  _matchId.clear();
  LoseMatch();
  RegisterJoinReply();
  SendJoinRequest();
}

void SlotsMatchMaking::ScheduleRejoin() {
  // A nonzero _rejoinTimer means an attempt is already pending, so repeated losses do not stack up
  // timers.
  if (_left || _joined || _rejoinTimer) return;
  std::weak_ptr<SlotsMatchMaking> weak = weak_from_this();
  if (weak.expired()) return;  // not held by a shared_ptr: no retries
  _rejoinTimer = engine::Timers::After(RejoinIntervalSeconds, [weak] {
    if (std::shared_ptr<SlotsMatchMaking> self = weak.lock()) {
      // Cleared before the attempt; otherwise the ScheduleRejoin at the end of TryRejoin would see
      // a pending timer and the retries would stop after one.
      self->_rejoinTimer = 0;
      self->TryRejoin();
    }
  });
}

// One step of the retry loop, which arms the next step itself. A request sent at 0 s is given
// until the second tick: at 2 s the first tick only clears _joinAsked, and at 4 s the next one
// asks again. With the channel down it connects instead of asking.
void SlotsMatchMaking::TryRejoin() {
  if (_left || _joined) return;
  GameServer::IServer* server = _serverConnection.Value();
  if (!server) return;
  GameServer::IServerCommunication* commands = ServerCommunication();
  if (!commands || !commands->IsConnected()) {
    engine::Log::Info("[SlotsMatchMaking] Not in the slot match: connecting again");
    Reconnect();
  } else if (_joinAsked) {
    // Asked since the last attempt: its answer gets one more interval.
    _joinAsked = false;
  } else {
    engine::Log::Info("[SlotsMatchMaking] Not in the slot match: asking for it again");
    RegisterJoinReply();
    SendJoinRequest();
  }
  ScheduleRejoin();
}

void SlotsMatchMaking::Reconnect() {
  GameServer::IServer* server = _serverConnection.Value();
  if (!server) return;
  std::weak_ptr<SlotsMatchMaking> weak = weak_from_this();
  // The coroutine below gets the task and the weak pointer as parameters, not captures: parameters
  // live in its frame, while captures would die with the temporary lambda at the first suspension.
  engine::Task<GameServer::IServer*> connecting = server->Connect();
  // Not awaited by the caller; when the connection is back and no socket
  // change has rejoined meanwhile, the match is asked for here.
  [](engine::Task<GameServer::IServer*> task, std::weak_ptr<SlotsMatchMaking> weak) -> engine::Task<> {
    GameServer::IServer* connected = co_await task;
    std::shared_ptr<SlotsMatchMaking> self = weak.lock();
    // The wait may have outlasted the object, a Leave or another join, so each is checked after
    // it. An open request also ends it here, which avoids asking twice.
    if (!connected || !self || self->_left || self->_joined || self->_joinAsked) co_return;
    self->RegisterJoinReply();
    if (GameServer::IServerCommunication* commands = self->ServerCommunication(); commands && commands->IsConnected())
      self->SendJoinRequest();
  }(std::move(connecting), std::move(weak));
}

// Only reports the error; the joined state and the retry timer are left as they are.
void SlotsMatchMaking::OnSocketError() { OnMatchError.Invoke(); }

// ---- match messages ----

void SlotsMatchMaking::OnMatchState(const GameServer::MatchState& state) {
  if (_left) return;
  // After JoinAgain the joined id is empty, so late messages of the match just left are dropped
  // here and cannot use up a queued entry.
  if (state.matchId != _matchId) {
    engine::Log::Warning(engine::Format("[SlotsMatchMaking] A message of match {0} dropped: joined {1}",
                                        state.matchId, _matchId));
    return;
  }
  // Op code 0 confirms a join; the other known op codes answer the oldest message.
  std::string answered;
  // The entry is taken before the message is parsed, so a message that fails to parse still uses
  // up its place and later answers keep their partners.
  if (_answerWaits) {
    if (state.opCode == GameStartedOpCode)
      _answerWaits->Joined();
    else if (IsAnswerOpCode(state.opCode))
      answered = _answerWaits->PopAnswered();
  }
  try {
    HandleMatchState(state, answered);
  } catch (const std::exception& e) {
    engine::Log::Error(engine::Format("SocketOnReceivedMatchState error: {0}", e.what()));
  }
}

void SlotsMatchMaking::HandleMatchState(const GameServer::MatchState& state, const std::string& answered) {
  // Every answer is logged in full: the lines are made only when someone reads them.
  const bool logged = engine::Log::Wants(engine::LogLevel::Info);
  if (logged) engine::Log::Info(engine::Format("SocketOnReceivedMatchState: {0}; {1}", state.opCode, state.state));
  const Response response = serial::JsonUtility::FromJson<Response>(state.state);
  if (logged) engine::Log::Info("Response: " + response.jsonData);
  // Purchases and bonus claims are settled before the switch, as op code 4 answers both and only
  // the order tells them apart. With "bet" and "addBalance" queued, op code 1 takes "bet" and a
  // following op code 4 credits the purchase. A refusal with op code 3 raises OnPurchaseAnswered
  // with false and 0, then OnMatchError below.
  if (answered == AddBalanceCommand) {
    const bool credited = state.opCode == BalanceUpdatedOpCode;
    const int balance = credited ? serial::JsonUtility::FromJson<Player>(response.jsonData).balance : 0;
    if (!credited)
      engine::Log::Warning(
          engine::Format("[SlotsMatchMaking] The chips purchase was refused (op code {0})", state.opCode));
    OnPurchaseAnswered.Invoke(credited, balance);
  } else if (answered == BonusCommand) {
    SettleClaim(state.opCode == BalanceUpdatedOpCode);
  }
  switch (state.opCode) {
    case 0: {
      // Set before the events, so listeners already see IsJoined() true, and before SendClaims,
      // which returns at once while it is false.
      _joined = true;
      _joinAsked = false;
      _player = serial::JsonUtility::FromJson<Player>(response.jsonData);
      OnGameStarted.Invoke(_player);
      engine::Log::Info(engine::Format("Player: {0}", _player.balance));
      OnMatchReconnected.Invoke();
      // Claims sent before a lost match may never have arrived: all go again.
      for (Claim& claim : _claims) claim.sent = false;
      SendClaims();
      break;
    }
    case 1: {
      // Raised before the answer is parsed, so listeners learn that the bet was answered even when
      // the spin turns out malformed.
      OnBetResponse.Invoke();
      AnswerSlotSpin answer;
      std::string why;
      try {
        answer = AnswerSlotSpin::FromJson(response.jsonData);
        // A failed check is thrown to share the path of a parse error: both are logged, raise
        // OnMatchError and return before OnSpinResponse, so listeners get only checked fields.
        if (!answer.Check(_iconCount, why)) throw serial::SerializationException(why);
      } catch (const std::exception& e) {
        engine::Log::Error(engine::Format("[SlotsMatchMaking] A malformed spin answer: {0}", e.what()));
        OnMatchError.Invoke();
        return;
      }
      OnSpinResponse.Invoke(answer);
      if (logged)
        engine::Log::Info(engine::Format(" ANSWER: {0} || {1} || {2} || {3}", answer.CombinationText(),
                                         answer.WonText(), answer.winAmount, answer.slotWinAmount));
      break;
    }
    case 2:
    case -1: {
      // The balance, when the answer carries one.
      Player player;
      // -1 marks "no balance sent", because 0 is a real balance that must still be reported.
      player.balance = -1;
      try {
        serial::JsonUtility::FromJsonOverwrite(response.jsonData, player);
      } catch (const std::exception&) {
        player.balance = -1;
      }
      // The match is left before the events are raised, so a listener that reacts to the low
      // balance finds IsJoined() false and no match id to send into.
      JoinAgain();
      if (player.balance >= 0) OnBalanceUpdated.Invoke(player.balance);
      OnLowBalance.Invoke();
      break;
    }
    case 3:
    case -2:
      OnMatchError.Invoke();
      break;
    case 4: {
      const Player player = serial::JsonUtility::FromJson<Player>(response.jsonData);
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
    // OnBetSent is skipped after a failed send, so listeners do not wait for an answer to a bet
    // that never went out.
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

void SlotsMatchMaking::TakeKeptClaim() {
  const int kept = BonusClaimLedger::Open(_slotType);
  // The stored claim mirrors the front of _claims, so with claims already queued, as on a second
  // Initialize, taking it again would send the same win twice.
  if (kept <= 0 || !_claims.empty()) return;
  _claims.push_back({kept, false});
  engine::Log::Info(engine::Format(
      "[SlotsMatchMaking] The bonus claim of {0} of an earlier visit goes once the match is joined", kept));
}

void SlotsMatchMaking::KeepClaims() {
  // The store has room for one claim, the oldest. With 500 and 200 queued it holds 500; once 500
  // is settled it holds 200, and after that 0.
  BonusClaimLedger::Keep(_slotType, _claims.empty() ? 0 : _claims.front().winAmount);
}

void SlotsMatchMaking::BonusGameReward(int winAmount) {
  if (_left) return;
  _claims.push_back({winAmount, false});
  // Kept before it goes: an answer lost with the scene or the game is asked for again.
  KeepClaims();
  if (_joined) {
    SendClaims();
  } else {
    engine::Log::Info(
        engine::Format("[SlotsMatchMaking] The bonus claim of {0} waits until the match is joined again", winAmount));
  }
}

void SlotsMatchMaking::SendClaims() {
  if (!_joined || _left) return;
  // Claims go out in queue order, which SettleClaim relies on. A failed send stops the loop with
  // the claim still unsent, so a later one cannot overtake it.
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
  // The oldest sent claim is the one answered; claims not yet sent are passed over. Without a sent
  // claim the answer changes nothing.
  auto claim = std::find_if(_claims.begin(), _claims.end(), [](const Claim& c) { return c.sent; });
  if (claim == _claims.end()) return;
  if (credited)
    engine::Log::Info(engine::Format("[SlotsMatchMaking] The bonus claim of {0} was credited", claim->winAmount));
  else
    engine::Log::Warning(engine::Format("[SlotsMatchMaking] The bonus claim of {0} was refused", claim->winAmount));
  _claims.erase(claim);
  KeepClaims();
}

void SlotsMatchMaking::Leave() {
  if (_left) return;
  if (GameServer::IMatchmakingManager* match = MatchMaking()) {
    if (!_matchId.empty()) match->SendLeave(_matchId);
  }
  UnregisterJoinReply();
  UnhookMatch();
  // Drops the waits for answers that will no longer be handled, so they stop counting as network
  // work.
  if (_answerWaits) _answerWaits->Clear();
  if (_rejoinTimer) engine::Timers::Cancel(_rejoinTimer);
  _rejoinTimer = 0;
  // The oldest claim stays kept for the next visit of the theme.
  const int kept = BonusClaimLedger::Open(_slotType);
  for (size_t i = 0; i < _claims.size(); ++i) {
    // Only the front claim can be the stored one, and the equal amount confirms that the store
    // really holds it. Claims behind it end with this visit.
    if (i == 0 && kept == _claims[i].winAmount)
      engine::Log::Info(engine::Format("[SlotsMatchMaking] The bonus claim of {0} is kept for the next visit",
                                       _claims[i].winAmount));
    else
      engine::Log::Warning(engine::Format(
          "[SlotsMatchMaking] The bonus claim of {0} is given up unanswered: the match was left", _claims[i].winAmount));
  }
  // Cleared without KeepClaims, which would write 0 for the empty queue and lose the claim kept
  // for the next visit.
  _claims.clear();
  _joined = false;
  _left = true;
}

}  // namespace Gameplay::Slots::Server
