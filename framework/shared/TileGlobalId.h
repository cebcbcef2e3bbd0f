#pragma once
// One puzzle tile anywhere: which girl's puzzle, which level of it, which tile.
#include <string_view>

namespace Puzzle {

struct TileGlobalId {
  static constexpr std::string_view NetClassName = "Puzzle.TileGlobalId";

  int puzzleId = 0;
  int puzzleLevel = 0;
  int tileId = 0;

  template <class V>
  void Fields(V& v) {
    v("puzzleId", puzzleId);
    v("puzzleLevel", puzzleLevel);
    v("tileId", tileId);
  }
  bool operator==(const TileGlobalId&) const = default;
};

}  // namespace Puzzle
