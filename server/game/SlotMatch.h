#pragma once
// One player's slot match of one theme. The player's messages (op code 0,
// base64 JSON) are "bet" {bet, lines, purchase}, "addBalance" {purchase} and
// "bonus" {winAmount}; the match answers in the envelope {"error", "jsonData"}:
// op 0 {balance} on joining, 1 the spin's answer, 2 a bet the chips do not
// cover, 3 a message it refuses, -2 a failure of its own, 4 {balance} after
// chips were added.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "server/game/SlotMachine.h"
#include "server/realtime/MatchHandler.h"

namespace DevServer {

class ChipsWallet;
class Database;
class ServerLog;
class SlotScript;
class SlotStateStore;
struct ScriptedAnswer;

class SlotMatch : public MatchHandler {
 public:
  struct Services {
    Database& db;
    ChipsWallet& wallet;
    SlotStateStore& states;
    MatchOutput& output;
    ServerLog& log;
    const SlotsSettings& settings;  // the bets and lines of "SlotsConfig"
    SlotScript& script;
    std::function<void(const std::string& sessionId)> dropSocket;
  };
  static constexpr int64_t GameStarted = 0, SpinAnswer = 1, LowBalance = 2, MatchError = 3, BalanceUpdated = 4,
                           ServerError = -2;
  // A bonus game pays at most this many times the total stake (bet per line
  // times lines) of the spin that started it; the game keeps the win it
  // shows within the same bound.
  static constexpr int BonusWinPerStake = 5;

  SlotMatch(Services services, std::string matchId, std::string ownerId, std::string slot, uint64_t seed);

  std::optional<std::string> JoinAttempt(const Presence& presence) override;
  void Joined(const Presence& presence) override;
  void Left(const Presence&) override {}
  void Data(const Presence& sender, int64_t opCode, const std::string& data) override;
  std::string Label() const override { return slot_; }
  // The player's match of a theme outlives a socket change: the next socket
  // joins it again (at most one per player and theme exists).
  bool KeepWhenEmpty() const override { return true; }

 private:
  void Bet(const Presence& to, int bet, int lines);
  void Spin(const Presence& to, int bet, int lines, const ScriptedAnswer* script);
  void AddChips(const Presence& to, int amount);
  // Pays the pending bonus game up to its bound; a repeat of the claim
  // already paid (no spin since) is answered with the balance, paid nothing.
  void BonusWin(const Presence& to, int amount);
  // The script holds the claim back, unpaid, until released.
  void HoldClaim(const Presence& from, int amount);
  void Reply(const Presence& to, int64_t opCode, const std::string& jsonData, const std::string& error = "");
  // The reply of a bet, at once or as the script times it.
  void Answer(const Presence& to, int64_t opCode, const std::string& jsonData, const std::string& error,
              const ScriptedAnswer* script);
  bool Scripted(const Presence& to, const ScriptedAnswer& script);
  void SendBalance(const Presence& to, int64_t opCode, int balance, const std::string& error = "");

  Services s_;
  std::string matchId_, ownerId_, slot_;
  SlotMachine machine_;
  std::mt19937_64 rng_;
  // Expires with the match, for the claims the script holds back.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace DevServer
