#pragma once
// The command line of `hotel`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct Options {
  // The folder the game keeps its files in (save, preferences, configs, hotel.log).
  std::string dataDir;
  // Commands read from this file instead of the terminal; empty: interactive.
  std::string scriptFile;
  // The built-in data; empty: the folder compiled in.
  std::string resourcesDir;
  // The game's debug-build flag.
  bool debug = false;
  std::optional<uint32_t> seed;
  // The game server to play on ("HOST:PORT"); empty: the settings file's.
  std::string serverHost;
  int serverPort = 0;
  // Plays without the game server.
  bool offline = false;
  // The device's identifier; empty: one derived from the data folder.
  std::string deviceId;
  bool help = false;

  bool scripted() const { return !scriptFile.empty(); }

  struct Parsed;
  // `args` without the program name. Unset folders get their defaults.
  static Parsed Parse(const std::vector<std::string>& args);
  static std::string Usage();
  // $XDG_DATA_HOME/pellucia-hotel, else ~/.local/share/pellucia-hotel.
  static std::string DefaultDataDir();
  // "HOST:PORT" (a bracketed IPv6 host too); false when it is not one.
  static bool ParseServer(const std::string& text, std::string& host, int& port);
};

struct Options::Parsed {
  Options options;
  std::string error;  // empty when the line was understood
};

}  // namespace App
