#pragma once
// The slot themes by the names the game sends ("Alice"); those with a bonus game.
#include <string>

namespace DevServer {

class SlotTypes {
 public:
  static bool IsValid(const std::string& name);
  static bool HasBonusGame(const std::string& name);
};

}  // namespace DevServer
