#pragma once
// The pay lines of the 5x3 machine and the bets per line, read from the
// game's own configuration "SlotsConfig" (resources/DefaultConfigs/SlotsConfig.json),
// so that the server and the client agree on them. rows[reel] is the row
// (0 top to 2 bottom) the line takes on that reel.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace DevServer {

struct PayLine {
  std::string name;
  std::array<int, 5> rows;
};

struct SlotsSettings {
  int minBet = 1;
  int maxBet = 100;
  int lines = 40;  // the lines the game plays
  std::vector<PayLine> payLines;
};

class PayLines {
 public:
  // The 40 built-in lines "1" to "40", the same as the shipped "SlotsConfig".
  static const std::vector<PayLine>& All();
  // The lines as the game's "lineConfigs": [{"name", "items": [{"reel", "item"}]}].
  static std::string LineConfigsJson();
  // Reads a "SlotsConfig" text: minBet >= 1, maxBet >= minBet, 1 to 40
  // uniquely named lines of five cells {reel k, item 0-2} in reel order, and
  // lines between 1 and their number. Nothing, with the reason, otherwise.
  static std::optional<SlotsSettings> Parse(const std::string& text, std::string& error);
  // The file's settings; nothing, with the reason, for a missing or bad file.
  static std::optional<SlotsSettings> ReadFile(const std::string& path, std::string& error);
  // The built-in lines with the given bets.
  static SlotsSettings BuiltIn(int minBet, int maxBet);
};

}  // namespace DevServer
