#pragma once
// The 40 pay lines of the 5x3 machine, named "1" to "40". rows[reel] is the
// row (0 top to 2 bottom) the line takes on that reel. The game's "SlotsConfig"
// must list the same lines under the same names.
#include <array>
#include <string>
#include <vector>

namespace DevServer {

struct PayLine {
  std::string name;
  std::array<int, 5> rows;
};

class PayLines {
 public:
  static const std::vector<PayLine>& All();
  // The lines as the game's "lineConfigs": [{"name", "items": [{"reel", "item"}]}].
  static std::string LineConfigsJson();
};

}  // namespace DevServer
