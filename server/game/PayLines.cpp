#include "server/game/PayLines.h"

#include "server/json/JsonFields.h"

namespace DevServer {

const std::vector<PayLine>& PayLines::All() {
  static const std::vector<PayLine> lines = [] {
    static constexpr int kRows[40][5] = {
        {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2}, {0, 0, 1, 2, 2},
        {2, 2, 1, 0, 0}, {1, 0, 0, 0, 1}, {1, 2, 2, 2, 1}, {1, 0, 1, 2, 1}, {1, 2, 1, 0, 1}, {0, 1, 0, 1, 0},
        {2, 1, 2, 1, 2}, {1, 1, 0, 1, 1}, {1, 1, 2, 1, 1}, {0, 1, 1, 1, 0}, {2, 1, 1, 1, 2}, {0, 0, 2, 0, 0},
        {2, 2, 0, 2, 2}, {0, 2, 0, 2, 0}, {2, 0, 2, 0, 2}, {1, 0, 2, 0, 1}, {1, 2, 0, 2, 1}, {0, 2, 2, 2, 0},
        {2, 0, 0, 0, 2}, {0, 0, 1, 0, 0}, {2, 2, 1, 2, 2}, {1, 0, 1, 0, 1}, {1, 2, 1, 2, 1}, {0, 0, 0, 1, 2},
        {2, 2, 2, 1, 0}, {0, 1, 2, 2, 2}, {2, 1, 0, 0, 0}, {0, 1, 1, 1, 2}, {2, 1, 1, 1, 0}, {1, 0, 0, 1, 2},
        {1, 2, 2, 1, 0}, {0, 2, 1, 2, 0}, {2, 0, 1, 0, 2}, {1, 1, 0, 0, 0}};
    std::vector<PayLine> out;
    for (int i = 0; i < 40; ++i) {
      PayLine line{std::to_string(i + 1), {}};
      for (int r = 0; r < 5; ++r) line.rows[r] = kRows[i][r];
      out.push_back(line);
    }
    return out;
  }();
  return lines;
}

std::string PayLines::LineConfigsJson() {
  Json lines = Json::array();
  for (const auto& line : All()) {
    Json items = Json::array();
    for (int reel = 0; reel < 5; ++reel) items.push_back({{"reel", reel}, {"item", line.rows[reel]}});
    lines.push_back({{"name", line.name}, {"items", items}});
  }
  return lines.dump();
}

}  // namespace DevServer
