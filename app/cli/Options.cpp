/*
 * Turns the program's arguments into an Options value or one error message. Parse walks the list
 * once, accepts a value either after an equals sign or as the next argument, and stops at the
 * first mistake, so callers must look at the error before using the options. Checks that involve
 * two options, and the default data folder, come after the walk, when everything given is known.
 */
#include "app/cli/Options.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace App {
namespace {

const char* const kFolderName = "pellucia-hotel";

// The whole text has to be consumed: 12x is refused, and so are -1 and 4294967296, which do not
// fit the unsigned type.
bool ParseSeed(const std::string& text, uint32_t& seed) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, seed);
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

bool Options::ParseServer(const std::string& text, std::string& host, int& port) {
  // The last colon separates the port, because an IPv6 host has colons of its own: [::1]:8080
  // splits into [::1] and 8080, and the brackets are then dropped to give ::1.
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
  std::string name = text.substr(0, colon);
  if (name.front() == '[') {
    if (name.size() < 3 || name.back() != ']') return false;
    name = name.substr(1, name.size() - 2);
  }
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':')) return false;
  const std::string digits = text.substr(colon + 1);
  int value = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The pointer test catches trailing characters as in 80x, and the range test catches 0, negative
  // numbers and 65536.
  if (ec != std::errc() || ptr != digits.data() + digits.size() || value < 1 || value > 65535) return false;
  // The results are written only once everything has passed, so a refused text leaves host and
  // port as they were.
  host = name;
  port = value;
  return true;
}

std::string Options::DefaultDataDir() {
  namespace fs = std::filesystem;
  // The XDG rule: a relative XDG_DATA_HOME is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return (fs::path(xdg) / kFolderName).string();
  // An empty HOME counts as unset, like an empty XDG_DATA_HOME; the current folder is the last
  // resort.
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".local" / "share" / kFolderName).string();
  return (fs::current_path() / kFolderName).string();
}

Options::Parsed Options::Parse(const std::vector<std::string>& args) {
  Parsed result;
  Options& o = result.options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    // Split at the first equals sign, so --data=/a=b gives /a=b. Arguments without the two dashes
    // are not split, and --data= yields an empty value, which is reported as missing.
    if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    // Moves i past the argument it takes, so the loop does not read the value as an option. Call
    // it once per option.
    auto takeValue = [&]() -> std::optional<std::string> {
      if (value) return value;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    // Only sets the message; the caller still has to return.
    auto missing = [&] { result.error = name + " needs a value"; };

    if (name == "--help" || name == "-h") {
      o.help = true;
    } else if (name == "--debug") {
      if (value) {
        result.error = "--debug takes no value";
        return result;
      }
      o.debug = true;
    } else if (name == "--offline") {
      if (value) {
        result.error = "--offline takes no value";
        return result;
      }
      o.offline = true;
    } else if (name == "--server") {
      auto v = takeValue();
      if (!v || v->empty()) {
        missing();
        return result;
      }
      if (!ParseServer(*v, o.serverHost, o.serverPort)) {
        result.error = "--server needs HOST:PORT (a port from 1 to 65535), not '" + *v + "'";
        return result;
      }
    } else if (name == "--device") {
      auto v = takeValue();
      if (!v || v->empty()) {
        missing();
        return result;
      }
      o.deviceId = *v;
    } else if (name == "--data" || name == "--script" || name == "--resources" || name == "--seed") {
      auto v = takeValue();
      if (!v || v->empty()) {
        missing();
        return result;
      }
      if (name == "--data") o.dataDir = *v;
      else if (name == "--script") o.scriptFile = *v;
      else if (name == "--resources") o.resourcesDir = *v;
      else {
        // Kept in an optional, so that a seed of 0 differs from no seed at all.
        uint32_t seed = 0;
        if (!ParseSeed(*v, seed)) {
          result.error = "--seed needs a whole number from 0 to 4294967295, not '" + *v + "'";
          return result;
        }
        o.seed = seed;
      }
    } else {
      // Shows the argument as typed, since name has lost any part after the equals sign.
      result.error = "unknown option '" + args[i] + "'";
      return result;
    }
  }
  // Tested after the loop, so the order of the two options does not matter.
  if (o.offline && !o.serverHost.empty()) {
    result.error = "--offline and --server exclude each other";
    return result;
  }
  // Filled in only for a line without errors; the early returns leave the folder as it is.
  if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
  return result;
}

std::string Options::Usage() {
  return "Usage: hotel [options]\n"
         "Plays Pellucia Hotel in the terminal: the screen is printed as text after\n"
         "each command (type 'help' in the game for the commands).\n"
         "\n"
         "Options:\n"
         "  --data DIR       the data folder: save, preferences, configs and hotel.log\n"
         "                   (default: $XDG_DATA_HOME/pellucia-hotel, else\n"
         "                   ~/.local/share/pellucia-hotel)\n"
         "  --script FILE    run the commands of FILE on virtual time, without a\n"
         "                   terminal; the exit status is 0 when every command and\n"
         "                   expectation held\n"
         "  --resources DIR  the built-in data (default: the resources/ folder of the\n"
         "                   source tree it was built from)\n"
         "  --debug          run as a debug build\n"
         "  --seed N         seed the random numbers\n"
         "  --server HOST:PORT\n"
         "                   play on this game server (plain http on a loopback\n"
         "                   address, https elsewhere; default: the settings file's)\n"
         "  --offline        play without the game server\n"
         "  --device ID      the device's identifier (its account on the game server);\n"
         "                   by default one derived from the data folder\n"
         "  --help           show this text\n";
}

}  // namespace App
