#pragma once
// The development game server: the Nakama HTTP API and realtime socket on
// 127.0.0.1, SQLite storage in the data folder, and the game's functions.
// Start it, talk to it over loopback, Stop it (or let it go out of scope).
#include <cstdint>
#include <memory>

#include "server/core/ServerOptions.h"

namespace DevServer {

class SlotScript;
struct SlotsSettings;

class GameServer {
 public:
  explicit GameServer(ServerOptions options);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Opens the data folder, the log and the database and starts listening;
  // answers the bound port. Throws std::runtime_error when it cannot.
  int Start();
  // Closes every connection and stops the network thread.
  void Stop();
  int port() const;
  const ServerOptions& options() const;
  // Moves the server's clock forward (tests let tokens expire with it).
  void AdvanceClock(int64_t seconds);
  // The scripted answers of the slot matches (see game/SlotScript.h).
  SlotScript& slotScript();
  // The bets and lines the slot matches play, read from "SlotsConfig" at Start.
  const SlotsSettings& slotSettings() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace DevServer
