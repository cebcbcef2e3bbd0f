#pragma once
// Local pay lines: each line a comma list of cell numbers (reel * 3 + row),
// grouped by its shape above its lowest row; every line keeps its offset
// (that lowest row). Not built by the running game.
#include <string>
#include <string_view>
#include <vector>

namespace Tavrin::MiniGames::Slots::Data {

struct CombinationsGroup {
  std::vector<int> shape;     // row above the lowest row, reel by reel
  std::vector<int> offsets;   // lowest row of each line of this shape
  std::vector<int> lineIndex; // the line's position in the list it came from
};

class SlotCombinations {
 public:
  // FormatException for a list that is not integers.
  static SlotCombinations FromLines(const std::vector<std::string>& lines);
  static std::vector<int> ParseIntList(std::string_view text);

  const std::vector<CombinationsGroup>& Groups() const { return m_groups; }

 private:
  std::vector<CombinationsGroup> m_groups;
};

}  // namespace Tavrin::MiniGames::Slots::Data
