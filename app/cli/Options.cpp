#include "app/cli/Options.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace App {
namespace {

const char* const kFolderName = "pellucia-hotel";

bool ParseSeed(const std::string& text, uint32_t& seed) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, seed);
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

std::string Options::DefaultDataDir() {
  namespace fs = std::filesystem;
  // The XDG rule: a relative XDG_DATA_HOME is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return (fs::path(xdg) / kFolderName).string();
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
    if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    auto takeValue = [&]() -> std::optional<std::string> {
      if (value) return value;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    auto missing = [&] { result.error = name + " needs a value"; };

    if (name == "--help" || name == "-h") {
      o.help = true;
    } else if (name == "--debug") {
      if (value) {
        result.error = "--debug takes no value";
        return result;
      }
      o.debug = true;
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
        uint32_t seed = 0;
        if (!ParseSeed(*v, seed)) {
          result.error = "--seed needs a whole number from 0 to 4294967295, not '" + *v + "'";
          return result;
        }
        o.seed = seed;
      }
    } else {
      result.error = "unknown option '" + args[i] + "'";
      return result;
    }
  }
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
         "  --help           show this text\n";
}

}  // namespace App
