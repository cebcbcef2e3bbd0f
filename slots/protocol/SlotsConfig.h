#pragma once
// The configuration "SlotsConfig": the bets per line, the number of lines
// played (the total bet is bet times lines) and the pay lines, each a name
// (the server names won lines by it) and its cells from the line's start.
#include <string>
#include <vector>

namespace Gameplay::Slots::Server {

struct ReelItem {
  int reel = 0;  // column, 0 to 4
  int item = 0;  // row within the reel, 0 (top) to 2

  ReelItem() = default;
  ReelItem(int reel, int item) : reel(reel), item(item) {}
  bool operator==(const ReelItem&) const = default;

  template <class V>
  void Fields(V& v) {
    v("reel", reel);
    v("item", item);
  }
};

struct LineConfig {
  static constexpr int Cells = 5;

  std::string name;
  std::vector<ReelItem> items;

  // Five cells, the k-th on reel k, each on row 0 to 2.
  bool IsValid() const {
    if (items.size() != static_cast<size_t>(Cells)) return false;
    for (int k = 0; k < Cells; ++k)
      if (items[k].reel != k || items[k].item < 0 || items[k].item > 2) return false;
    return true;
  }

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("items", items);
  }
};

struct SlotsConfig {
  static constexpr const char* ConfigName = "SlotsConfig";

  int minBet = 0;
  int maxBet = 0;
  int lines = 0;
  std::vector<LineConfig> lineConfigs;

  template <class V>
  void Fields(V& v) {
    v("minBet", minBet);
    v("maxBet", maxBet);
    v("lines", lines);
    v("lineConfigs", lineConfigs);
  }
};

}  // namespace Gameplay::Slots::Server
