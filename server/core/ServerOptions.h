#pragma once
// What the development server is told: the command line and the optional
// settings file "server.json" in its data folder. The keys have development
// defaults and are never logged.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace DevServer {

struct ParsedCommandLine;

struct LeaderboardSettings {
  std::string id;
  bool ascending = false;        // "sortOrder": "asc" | "desc"
  std::string op = "best";       // "operator": "best" | "set" | "incr"
  bool authoritative = false;    // only the server may write
};

struct ServerOptions {
  int port = 7350;               // 0 picks a free port
  std::string dataDir;
  std::optional<uint64_t> seed;  // the slot machines' random numbers

  std::string serverKey = "gamesrvkey";
  std::string sessionKey = "defaultencryptionkey";
  std::string refreshKey = "defaultrefreshencryptionkey";
  int64_t tokenExpirySec = 7200;
  int64_t refreshTokenExpirySec = 86400;
  size_t maxMessageBytes = 4096;  // incoming socket messages

  std::map<std::string, int> roles;  // device id -> role (Player 0 .. Admin 3)
  std::vector<LeaderboardSettings> leaderboards;
  std::optional<double> productionVersion;  // "ApplicationSetup"/"AndroidSettings"

  int startingChips = 0;
  // The game's "SlotsConfig" (bets and pay lines of the slot matches); empty
  // for the one in the built-in resources. minBet and maxBet below serve only
  // when no such file is found.
  std::string slotsConfigFile;
  int minBet = 1;
  int maxBet = 100;
  int inviteRewardsCount = 5;  // the number of invite rewards the game configures

  // Reads "server.json" of the data folder over these values; false with a
  // message when the file exists but cannot be used.
  bool LoadSettingsFile(std::string& error);
  bool UsesDevelopmentKeys() const;

  static ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
  static std::string Usage();
  // "Tester", "admin", "3" -> the role's number.
  static std::optional<int> ParseRole(const std::string& text);
};

struct ParsedCommandLine {
  ServerOptions options;
  bool help = false;
  std::string error;
};

}  // namespace DevServer
