#pragma once
// One picture of a girl's chain: its level and the tiles collected so far.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/serial/core/Array.h"

namespace Puzzle {

struct Puzzle {
  static constexpr std::string_view NetClassName = "Puzzle.Puzzle";

  Puzzle() = default;
  // A picture of `count` tiles (ids 0 to count - 1), none collected.
  Puzzle(int puzzleLevel, int count);

  int puzzleLevel = 0;
  std::vector<int> collectedPuzzles;  // in the order collected
  serial::Array<int> puzzlePieces;

  bool IsPuzzleCompleted() const { return collectedPuzzles.size() == puzzlePieces.size(); }
  bool IsCollected(int tileId) const;
  bool IsPiece(int tileId) const;

  template <class V>
  void Fields(V& v) {
    v("puzzleLevel", puzzleLevel);
    v("collectedPuzzles", collectedPuzzles);
    v("puzzlePieces", puzzlePieces);
  }
};

}  // namespace Puzzle
