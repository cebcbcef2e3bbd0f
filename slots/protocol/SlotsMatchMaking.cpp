#include "slots/protocol/SlotsMatchMaking.h"

#include <exception>

#include "platform/engine/core/Exceptions.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/serial/json/ReflectiveJson.h"

namespace Gameplay::Slots::Server {

SlotsMatchMaking::SlotsMatchMaking(std::string slotType) {
  if (ServerCommunication()) _slotType = std::move(slotType);
}

GameServer::IServerCommunication* SlotsMatchMaking::ServerCommunication() const {
  GameServer::IServer* server = _serverConnection.Value();
  return server ? server->ServerCommunication() : nullptr;
}

GameServer::IMatchmakingManager* SlotsMatchMaking::MatchMaking() const {
  GameServer::IServer* server = _serverConnection.Value();
  return server ? server->MatchmakingManager() : nullptr;
}

template <class T>
void SlotsMatchMaking::SendMatchState(const T& record) {
  GameServer::IMatchmakingManager* match = MatchMaking();
  if (!match) throw engine::InvalidOperationException("No match channel.");
  match->SendMatchState(_matchId, ClientOpCode, serial::ReflectiveJson::ToJson(record));
}

void SlotsMatchMaking::Initialize() {}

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
  try {
    SendMatchState(BonusData{BonusCommand, winAmount});
  } catch (const std::exception& e) {
    engine::Log::Error(engine::Format("BonusGameReward ERROR: {0}", e.what()));
  }
}

void SlotsMatchMaking::Leave() {}

}  // namespace Gameplay::Slots::Server
