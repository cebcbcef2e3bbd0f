#pragma once
// The client's end of the slot match of one visit of the slot scene: it
// asks the server for a match with "joinSlots", joins it, sends the bets,
// chip purchases and bonus-game wins as match messages with op code 0, turns
// the server's match messages into its events, and rejoins after the
// connection has been replaced. The slot controller is its only listener.
//
// Events may be raised on the game-server client's receive thread: a
// listener only records what arrived, and its next per-frame update applies
// it. Listeners subscribe before Initialize and unsubscribe before Leave.
// The operations are called on the main thread.
#include <cstdint>
#include <string>

#include "framework/registry/GameManagerReference.h"
#include "framework/server/IServer.h"
#include "platform/engine/core/Event.h"
#include "slots/protocol/AnswerSlotSpin.h"
#include "slots/protocol/MatchMessages.h"
#include "slots/protocol/SlotsConfig.h"

namespace Gameplay::Slots::Server {

class SlotsMatchMaking {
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
  // The server's op codes.
  static constexpr int64_t GameStartedOpCode = 0;
  static constexpr int64_t SpinAnswerOpCode = 1;
  static constexpr int64_t LowBalanceOpCode = 2;
  static constexpr int64_t MatchErrorOpCode = 3;
  static constexpr int64_t BalanceUpdatedOpCode = 4;

  // `slotType` is the theme's name ("Alice"), the slot's id on the server.
  explicit SlotsMatchMaking(std::string slotType);
  virtual ~SlotsMatchMaking() = default;
  SlotsMatchMaking(const SlotsMatchMaking&) = delete;
  SlotsMatchMaking& operator=(const SlotsMatchMaking&) = delete;

  // Registers the join reply and asks for the match ("joinSlots").
  virtual void Initialize();
  // "bet" {bet = amount, lines}, then OnBetSent.
  virtual void Bet(int amount, int lines);
  // "addBalance" {purchase = amount}: chips bought for crystals.
  virtual void AddBalance(int amount);
  // "bonus" {winAmount}: the chips won in a local bonus game.
  virtual void BonusGameReward(int winAmount);
  // Leaves the match and unhooks everything; the object is not used again.
  virtual void Leave();

  const std::string& SlotType() const { return _slotType; }
  const std::string& MatchId() const { return _matchId; }

  engine::Event<const Player&> OnGameStarted;
  engine::Event<const AnswerSlotSpin&> OnSpinResponse;
  engine::Event<> OnMatchDisconnected;
  engine::Event<> OnMatchReconnected;
  engine::Event<> OnMatchError;
  engine::Event<int> OnBalanceUpdated;
  engine::Event<> OnBetSent;
  engine::Event<> OnBetResponse;
  engine::Event<> OnLowBalance;

 protected:
  GameServer::IServerCommunication* ServerCommunication() const;
  GameServer::IMatchmakingManager* MatchMaking() const;
  // Writes the record as the client library's JSON and sends it into the
  // match; InvalidOperationException without a match channel.
  template <class T>
  void SendMatchState(const T& record);

  GameCore::GameManagerReference<GameServer::IServer> _serverConnection;
  Player _player;
  std::string _matchId;
  std::string _slotType;
};

}  // namespace Gameplay::Slots::Server
