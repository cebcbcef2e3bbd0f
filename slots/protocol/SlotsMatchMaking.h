#pragma once
// The client's end of the slot match of one visit of the slot scene: it
// asks the server for a match with "joinSlots", joins it, sends the bets,
// chip purchases and bonus-game wins as match messages with op code 0, turns
// the server's match messages into its events, and rejoins after the
// connection has been replaced. The slot controller is its only listener.
//
// The client library delivers match messages and socket events on the main
// thread; listeners still only record what arrived, and their next per-frame
// update applies it. Listeners subscribe before Initialize and unsubscribe
// before Leave. The operations are called on the main thread.
//
// Answers are checked here, before anything indexes with them: a field that
// is not 15 ids of the theme's icons is a match error (logged, OnMatchError);
// the win class and the free-spin count are clamped. Messages of another
// match than the joined one are dropped. Without a server or a command
// channel Initialize reports a match error; a connection that comes back
// later still joins.
//
// Joined: from the server's op code 0 (OnGameStarted, then OnMatchReconnected,
// at the first join and after every rejoin) until the match is lost (the
// socket closed or replaced, a low-balance answer, Leave); IsJoined() tells.
// While not joined and not left it keeps trying, every RejoinIntervalSeconds,
// to connect and ask for the match again. The server answers each message in
// the order sent: the answer to a chips purchase is told apart by that order
// (OnPurchaseAnswered), and messages left unanswered when the match was lost
// are forgotten at the next op code 0.
//
// A bonus claim is sent only into a joined match and kept until the server
// answers it (op code 4 credits it, 3 refuses it): a claim made while the
// match is lost waits for the next join, and one whose answer was lost with
// its socket is sent again then (the server pays one claim per bonus game won).
// The claim is also kept in the key-value store (BonusClaimLedger) before it
// is sent, so one still unanswered when the scene ends or the game quits is
// sent after the first join of the theme's next visit.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "framework/registry/GameManagerReference.h"
#include "framework/server/IServer.h"
#include "platform/engine/core/Event.h"
#include "slots/protocol/AnswerSlotSpin.h"
#include "slots/protocol/MatchMessages.h"
#include "slots/protocol/SlotsConfig.h"

namespace Gameplay::Slots::Server {

class SlotsMatchMaking : public std::enable_shared_from_this<SlotsMatchMaking> {
 public:
  using JoinData = Server::JoinData;
  using StringValue = Server::StringValue;
  using MatchData = Server::MatchData;
  using BonusData = Server::BonusData;
  using Response = Server::Response;
  using Player = Server::Player;
  using AnswerSlotSpin = Server::AnswerSlotSpin;
  using WonObj = Server::WonObj;
  using WonLine = Server::WonLine;

  static constexpr const char* JoinCommand = "joinSlots";
  static constexpr const char* BetCommand = "bet";
  static constexpr const char* AddBalanceCommand = "addBalance";
  static constexpr const char* BonusCommand = "bonus";
  // Every client message goes out with this op code.
  static constexpr int64_t ClientOpCode = 0;
  // Seconds between two attempts to rejoin a lost match.
  static constexpr double RejoinIntervalSeconds = 2;
  // The server's op codes.
  static constexpr int64_t GameStartedOpCode = 0;
  static constexpr int64_t SpinAnswerOpCode = 1;
  static constexpr int64_t LowBalanceOpCode = 2;
  static constexpr int64_t MatchErrorOpCode = 3;
  static constexpr int64_t BalanceUpdatedOpCode = 4;

  // `slotType` is the theme's name ("Alice"), the slot's id on the server.
  explicit SlotsMatchMaking(std::string slotType);
  // Unhooks everything it hooked (without sending a leave).
  virtual ~SlotsMatchMaking();
  SlotsMatchMaking(const SlotsMatchMaking&) = delete;
  SlotsMatchMaking& operator=(const SlotsMatchMaking&) = delete;

  // Registers the join reply and asks for the match ("joinSlots").
  virtual void Initialize();
  // "bet" {bet = amount, lines}, then OnBetSent.
  virtual void Bet(int amount, int lines);
  // "addBalance" {purchase = amount}: chips bought for crystals.
  virtual void AddBalance(int amount);
  // "bonus" {winAmount}: the chips won in a local bonus game, now or once
  // the match is joined again (also in a later visit).
  virtual void BonusGameReward(int winAmount);
  // Leaves the match and unhooks everything; the object is not used again.
  // An unanswered bonus claim stays kept for the theme's next visit.
  virtual void Leave();

  const std::string& SlotType() const { return _slotType; }
  const std::string& MatchId() const { return _matchId; }
  // The server has confirmed play in the current match (op code 0) and the
  // match has not been lost since.
  bool IsJoined() const { return _joined; }
  // Messages sent into the match and not yet answered.
  size_t Unanswered() const;
  // A message with this command awaits its answer.
  bool Awaits(const std::string& command) const;
  // Bonus claims the server has not answered yet.
  size_t PendingClaims() const { return _claims.size(); }
  // The number of icon ids of the theme (ids 0 to count - 1 are valid in a field).
  void SetIconCount(int count) { _iconCount = count; }
  int IconCount() const { return _iconCount; }
  bool HasLeft() const { return _left; }

  engine::Event<const Player&> OnGameStarted;
  engine::Event<const AnswerSlotSpin&> OnSpinResponse;
  engine::Event<> OnMatchDisconnected;
  engine::Event<> OnMatchReconnected;
  engine::Event<> OnMatchError;
  engine::Event<int> OnBalanceUpdated;
  engine::Event<> OnBetSent;
  engine::Event<> OnBetResponse;
  engine::Event<> OnLowBalance;
  // The answer to an "addBalance": true with the balance after it (op code
  // 4), false when the server refused it (any other op code); raised before
  // the op code's own event.
  engine::Event<bool, int> OnPurchaseAnswered;

 protected:
  GameServer::IServerCommunication* ServerCommunication() const;
  GameServer::IMatchmakingManager* MatchMaking() const;
  // Writes the record as the client library's JSON and sends it into the
  // match; InvalidOperationException without a match channel.
  template <class T>
  void SendMatchState(const T& record);

  void OnJoinReply(const StringValue& reply);
  void OnMatchState(const GameServer::MatchState& state);
  // `answered`: the command of the message this one answers, if any.
  void HandleMatchState(const GameServer::MatchState& state, const std::string& answered);
  static bool IsAnswerOpCode(int64_t opCode) { return opCode >= -2 && opCode <= 4 && opCode != GameStartedOpCode; }
  void OnSocketUpdated();
  void OnSocketClosed();
  void OnSocketError();
  void SendJoinRequest();
  // After op code 2: the match is left; ask for it again.
  void JoinAgain();
  // While not joined: try again after RejoinIntervalSeconds.
  void ScheduleRejoin();
  void TryRejoin();
  void LoseMatch();
  // Sends the claims not yet sent into the joined match.
  void SendClaims();
  // The oldest claim sent is answered: credited, or refused.
  void SettleClaim(bool credited);
  // The claim an earlier visit left open joins the claims to send.
  void TakeKeptClaim();
  // The key-value store keeps the oldest unanswered claim.
  void KeepClaims();
  void RegisterJoinReply();
  void UnregisterJoinReply();
  void HookMatch();
  void UnhookMatch();
  // Connects again and, when nothing else has joined meanwhile, asks for the match.
  void Reconnect();

  GameCore::GameManagerReference<GameServer::IServer> _serverConnection;
  Player _player;
  std::string _matchId;
  std::string _slotType;
  int _iconCount = 12;
  bool _joinReplyRegistered = false;
  // The join reply's four handlers are hooked (on these objects).
  bool _hooked = false;
  GameServer::IServer* _hookedServer = nullptr;
  GameServer::IMatchmakingManager* _hookedMatch = nullptr;
  GameServer::IServerCommunication* _registeredOn = nullptr;
  bool _left = false;
  bool _joined = false;
  // "joinSlots" was asked and its reply (or the op code 0 after it) is awaited.
  bool _joinAsked = false;
  uint64_t _rejoinTimer = 0;
  struct Claim {
    int winAmount = 0;
    bool sent = false;
  };
  std::deque<Claim> _claims;
  // The messages the match answers, in the order sent; each counts as
  // network work until its answer.
  struct AnswerWaits;
  std::shared_ptr<AnswerWaits> _answerWaits;
};

}  // namespace Gameplay::Slots::Server
