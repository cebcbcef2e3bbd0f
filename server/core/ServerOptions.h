#pragma once
// What the development server is told: the command line and the optional
// settings file "server.json" in its data folder. The session keys have no
// built-in value: unset, the server generates them once and keeps them in
// its data folder (see SessionKeyFile). Keys are never logged.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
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
  std::string sessionKey;  // empty: generated
  std::string refreshKey;  // empty: generated
  int64_t tokenExpirySec = 7200;
  int64_t refreshTokenExpirySec = 86400;
  size_t maxMessageBytes = 4096;  // incoming socket messages
  // A socket whose client does not read is closed once this many messages
  // (or bytes) wait to be sent to it.
  size_t maxOutgoingMessages = 64;
  size_t maxOutgoingBytes = 1 << 20;
  // Bounds of what one player (or everyone) can make the server keep.
  int maxStorageObjectsPerUser = 1000;
  int maxMetricsPerUser = 10000;
  int maxAccounts = 100000;

  std::map<std::string, int> roles;  // device id -> role (Player 0 .. Admin 3)
  std::vector<LeaderboardSettings> leaderboards;
  std::optional<double> productionVersion;  // "ApplicationSetup"/"AndroidSettings"

  // The chips of a new account's "RemoteWallet"/"D", made at sign-up: enough
  // for a new player's first spins (the lowest bet is minBet on 40 lines).
  int startingChips = 2000;
  // The game's "SlotsConfig" (bets and pay lines of the slot matches); empty
  // for the one in the built-in resources. minBet and maxBet below serve only
  // when no such file is found.
  std::string slotsConfigFile;
  int minBet = 1;
  int maxBet = 100;
  int inviteRewardsCount = 5;  // the number of invite rewards the game configures
  // Chips a client may credit itself with ("addCurrency", "addBalance"): at
  // most maxChipsCredit in one request (the game's largest chips offer); a
  // credit of exactly videoChips is a rewarded video's, at most
  // videoCreditsPerDay of them in a day (UTC).
  int maxChipsCredit = 13000;
  int videoChips = 400;
  int videoCreditsPerDay = 3;
  // The slot matches' scripted answers by player (user id, user name, or "*"
  // for anyone), each a queue in SlotScript::ParseQueue's form.
  std::map<std::string, std::string> slotScripts;
  // Commands carried out but answered with an empty envelope (no data, no
  // error), which the game drops: for tests of a game whose answer never
  // reaches it.
  std::set<std::string> droppedReplies;

  // Reads "server.json" of the data folder over these values; false with a
  // message when the file exists but cannot be used.
  bool LoadSettingsFile(std::string& error);
  // Both session keys are set (by the file or generated).
  bool HasSessionKeys() const { return !sessionKey.empty() && !refreshKey.empty(); }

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
