#pragma once
// One stage of a bonus game as a spin answer carries it: its comma list of
// arguments (none when the answer has none), its win value, and the extra
// comma lists under "mul" and "prize".
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Tavrin::MiniGames::Slots::Data {

struct BonusStageResult {
  std::optional<std::vector<std::string>> args;
  std::string result;
  std::map<std::string, std::vector<std::string>> additionArgs;
};

}  // namespace Tavrin::MiniGames::Slots::Data
