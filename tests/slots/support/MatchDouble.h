#pragma once
// A game server for the slot tests: the command double of the shared test
// support plus a match channel that records joins, leaves and messages and
// lets the test deliver match messages and socket events.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/server/IMatchmakingManager.h"
#include "platform/serial/json/JsonValue.h"
#include "tests/support/ServerDouble.h"

namespace slots_test {

class MatchChannelDouble : public GameServer::IMatchmakingManager {
 public:
  struct Sent {
    std::string matchId;
    int64_t opCode;
    std::string state;
  };
  std::vector<std::string> joins, leaves;
  std::vector<Sent> sent;
  bool failSends = false;

  void UpdateFrom(std::shared_ptr<GameServer::ISocket>) override {}
  void SendJoin(const std::string& matchId) override { joins.push_back(matchId); }
  void SendLeave(const std::string& matchId) override { leaves.push_back(matchId); }
  void SendMatchState(const std::string& matchId, int64_t opCode, const std::string& state) override {
    if (failSends) throw std::runtime_error("socket closed");
    sent.push_back({matchId, opCode, state});
  }

  // A server message in the match's envelope.
  void Deliver(const std::string& matchId, int64_t opCode, const std::string& jsonData) {
    serial::JsonValue envelope = serial::JsonValue::MakeObject();
    envelope.Set("error", "");
    envelope.Set("jsonData", jsonData);
    DeliverRaw(matchId, opCode, envelope.Dump());
  }
  void DeliverRaw(const std::string& matchId, int64_t opCode, const std::string& text) {
    GameServer::MatchState state;
    state.matchId = matchId;
    state.opCode = opCode;
    state.state = text;
    OnMatchState.Invoke(state);
  }
  size_t Hooks() const { return OnMatchState.Count(); }
};

class SlotServerDouble : public testing_support::ServerDouble {
 public:
  MatchChannelDouble match;
  bool hasCommands = true;
  bool hasMatch = true;
  int connects = 0;
  // Connect() succeeds and raises the socket change, as the server layer does.
  bool connectSucceeds = true;

  GameServer::IServerCommunication* ServerCommunication() override { return hasCommands ? this : nullptr; }
  GameServer::IMatchmakingManager* MatchmakingManager() override { return hasMatch ? &match : nullptr; }
  engine::Task<IServer*> Connect() override {
    ++connects;
    if (!connectSucceeds) co_return nullptr;
    connected = true;
    hasCommands = true;
    match.OnSocketUpdated.Invoke();
    co_return this;
  }
  // The "joinSlots" requests sent so far.
  size_t JoinRequests() const {
    size_t n = 0;
    for (const auto& [cmd, body] : sent) n += cmd == "joinSlots";
    return n;
  }
};

}  // namespace slots_test
