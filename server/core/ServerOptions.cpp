/*
 * Builds the server's settings from two sources: command-line arguments, parsed into a fresh set
 * of options, and a JSON file found through dataDir. The file can therefore be read only once
 * dataDir is set, and a value it holds replaces the one already there. Both readers stop at the
 * first problem and report it as text instead of throwing, and both turn role names into numbers
 * through ParseRole.
 */
#include "server/core/ServerOptions.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace DevServer {
namespace {

// Succeeds only when the whole text is a number that fits T. from_chars skips no leading spaces
// and stops at the first foreign character, so "80x" parses 80 but leaves ptr short of the end and
// is refused.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

std::string Lower(std::string text) {
  // tolower is undefined for negative values other than EOF, which a plain char can hold for
  // non-ASCII bytes, hence the cast to unsigned char first.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// Ignores case and accepts the number as text too. An unknown name gives nullopt, so callers can
// tell it from role 0.
std::optional<int> ServerOptions::ParseRole(const std::string& text) {
  const std::string name = Lower(text);
  if (name == "player" || name == "0") return 0;
  if (name == "tester" || name == "1") return 1;
  if (name == "moderator" || name == "2") return 2;
  if (name == "admin" || name == "3") return 3;
  return std::nullopt;
}

// A missing file counts as success and leaves the settings alone. Values are assigned as they are
// read, so after a false return some fields may already hold the file's values.
bool ServerOptions::LoadSettingsFile(std::string& error) {
  const auto path = std::filesystem::path(dataDir) / "server.json";
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  std::ifstream in(path);
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // check catches together with valid JSON that is not an object.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = path.string() + " is not a JSON object";
    return false;
  }
  try {
    auto text = [&](const char* key, std::string& out) {
      if (j.contains(key)) out = j.at(key).get<std::string>();
    };
    auto number = [&](const char* key, auto& out) {
      // decltype(out) is a reference type here; decay_t strips it so that get is asked for the
      // plain type, such as int or int64_t.
      if (j.contains(key)) out = j.at(key).get<std::decay_t<decltype(out)>>();
    };
    text("serverKey", serverKey);
    text("sessionKey", sessionKey);
    text("refreshKey", refreshKey);
    text("slotsConfig", slotsConfigFile);
    number("tokenExpirySec", tokenExpirySec);
    number("refreshTokenExpirySec", refreshTokenExpirySec);
    number("startingChips", startingChips);
    number("minBet", minBet);
    number("maxBet", maxBet);
    number("inviteRewardsCount", inviteRewardsCount);
    number("maxChipsCredit", maxChipsCredit);
    number("videoChips", videoChips);
    number("videoCreditsPerDay", videoCreditsPerDay);
    number("maxOutgoingMessages", maxOutgoingMessages);
    number("maxOutgoingBytes", maxOutgoingBytes);
    number("maxStorageObjectsPerUser", maxStorageObjectsPerUser);
    number("maxMetricsPerUser", maxMetricsPerUser);
    number("maxAccounts", maxAccounts);
    // A key that is present but empty is refused, while an absent one passes and leaves the field
    // as it was; HasSessionKeys then tells whether both are set.
    if ((j.contains("sessionKey") && sessionKey.empty()) || (j.contains("refreshKey") && refreshKey.empty())) {
      error = path.string() + " holds an empty session key";
      return false;
    }
    if (j.contains("productionVersion")) productionVersion = j.at("productionVersion").get<double>();
    if (j.contains("roles")) {
      for (const auto& [device, role] : j.at("roles").items()) {
        // A role may be written as a string or a number: dump turns 3 into "3", which ParseRole
        // knows.
        auto parsed = ParseRole(role.is_string() ? role.get<std::string>() : role.dump());
        if (!parsed) {
          error = "unknown role for device in server.json";
          return false;
        }
        // Replaces a role the same device already has, for instance from the command line, while
        // devices the file does not name keep theirs.
        roles[device] = *parsed;
      }
    }
    if (j.contains("droppedReplies"))
      for (const auto& command : j.at("droppedReplies")) droppedReplies.insert(command.get<std::string>());
    if (j.contains("slotScript")) {
      // The queue is kept as JSON text, so its content is not checked at this point.
      for (const auto& [player, queue] : j.at("slotScript").items()) slotScripts[player] = queue.dump();
    }
    if (j.contains("leaderboards")) {
      for (const auto& board : j.at("leaderboards")) {
        LeaderboardSettings s;
        s.id = board.at("id").get<std::string>();
        s.ascending = board.value("sortOrder", std::string("desc")) == "asc";
        s.op = board.value("operator", std::string("best"));
        s.authoritative = board.value("authoritative", false);
        if (s.id.empty() || (s.op != "best" && s.op != "set" && s.op != "incr")) {
          error = "a leaderboard in server.json needs an id and the operator best, set or incr";
          return false;
        }
        leaderboards.push_back(s);
      }
    }
  } catch (const nlohmann::json::exception&) {
    // The message could quote a key; name only the file.
    error = path.string() + " holds a value of the wrong type";
    return false;
  }
  // Checks the merged values, not just those in the file. A file with only "minBet": 150 is
  // refused, because maxBet is still at its default of 100.
  if (tokenExpirySec <= 0 || refreshTokenExpirySec <= 0 || minBet < 1 || maxBet < minBet ||
      inviteRewardsCount < 1 || startingChips < 0 || serverKey.empty() || maxOutgoingMessages < 1 ||
      maxOutgoingBytes < 1 || maxStorageObjectsPerUser < 1 || maxMetricsPerUser < 1 || maxAccounts < 1 ||
      maxChipsCredit < 1 || videoChips < 1 || videoCreditsPerDay < 0) {
    error = path.string() + " holds a value out of range";
    return false;
  }
  return true;
}

// Takes the arguments from left to right and returns at the first error, so the options are
// complete only when error is empty. An option given twice keeps its last value, except that
// --role adds one entry per device.
ParsedCommandLine ServerOptions::ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine result;
  ServerOptions& o = result.options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    // Splits at the first equals sign, so "--role=phone=admin" becomes the name "--role" and the
    // value "phone=admin".
    if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    // Prefers the value after the equals sign; otherwise it consumes the next argument by moving
    // i, so the loop does not read that argument as an option.
    auto take = [&]() -> std::optional<std::string> {
      if (value) return value;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    if (name == "--help" || name == "-h") {
      result.help = true;
      continue;
    }
    // Runs before take() moves i, so args[i] in the message is still the option itself.
    if (name != "--port" && name != "--data" && name != "--seed" && name != "--role") {
      result.error = "unknown option '" + args[i] + "'";
      return result;
    }
    auto v = take();
    if (!v || v->empty()) {
      result.error = name + " needs a value";
      return result;
    }
    if (name == "--port") {
      // Text such as 70000 fits an int and parses, so the port range needs its own test.
      if (!ParseNumber(*v, o.port) || o.port < 0 || o.port > 65535) {
        result.error = "--port needs a number from 0 to 65535, not '" + *v + "'";
        return result;
      }
    } else if (name == "--data") {
      o.dataDir = *v;
    } else if (name == "--seed") {
      uint64_t seed = 0;
      if (!ParseNumber(*v, seed)) {
        result.error = "--seed needs a whole number, not '" + *v + "'";
        return result;
      }
      o.seed = seed;
    } else {
      // Splits at the last equals sign, because a device id may contain one: "a=b=tester" gives
      // device "a=b" and role 1. An eq of 0 means that the device id is empty.
      const size_t eq = v->rfind('=');
      std::optional<int> role = eq == std::string::npos ? std::nullopt : ParseRole(v->substr(eq + 1));
      if (!role || eq == 0) {
        result.error = "--role needs DEVICE=ROLE with ROLE Player, Tester, Moderator or Admin";
        return result;
      }
      o.roles[v->substr(0, eq)] = *role;
    }
  }
  // A request for help needs no data folder.
  if (!result.help && o.dataDir.empty()) result.error = "--data DIR is required";
  return result;
}

std::string ServerOptions::Usage() {
  return "Usage: hotel_server --data DIR [--port N] [--seed N] [--role DEVICE=ROLE]...\n"
         "The development game server of Pellucia Hotel, on 127.0.0.1 only: the\n"
         "Nakama HTTP API and realtime socket the game uses, with its storage in\n"
         "DIR/server.db and its log in DIR/server.log.\n"
         "\n"
         "Options:\n"
         "  --data DIR          the server's data folder (created when missing)\n"
         "  --port N            the loopback port (default 7350; 0 picks a free one)\n"
         "  --seed N            seed the slot machines' random numbers\n"
         "  --role DEVICE=ROLE  give the account of a device the role Player, Tester,\n"
         "                      Moderator or Admin (set at its next login)\n"
         "  --help              show this text\n"
         "\n"
         "DIR/server.json may hold further settings: serverKey, sessionKey,\n"
         "refreshKey, tokenExpirySec, refreshTokenExpirySec, roles, leaderboards,\n"
         "productionVersion, startingChips, minBet, maxBet, inviteRewardsCount and\n"
         "the bounds maxOutgoingMessages, maxOutgoingBytes, maxStorageObjectsPerUser,\n"
         "maxMetricsPerUser, maxAccounts, maxChipsCredit, videoChips,\n"
         "videoCreditsPerDay. Without session keys there, the server\n"
         "makes random ones once and keeps them in DIR/session-keys.json\n"
         "(see server/README.md).\n";
}

}  // namespace DevServer
