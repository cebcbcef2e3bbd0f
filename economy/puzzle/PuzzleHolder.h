#pragma once
// One girl's chain of pictures. A locked holder keeps her rooms from being
// opened or upgraded.
#include <memory>
#include <string_view>

#include "economy/puzzle/Puzzle.h"
#include "platform/serial/core/Array.h"

namespace Puzzle {

struct PuzzleHolder {
  static constexpr std::string_view NetClassName = "Puzzle.PuzzleHolder";

  int puzzleId = 0;
  serial::Array<std::shared_ptr<Puzzle>> puzzles;
  bool isUnlocked = true;

  // The first picture not completed, or the last one when all are; null for an empty chain.
  std::shared_ptr<Puzzle> CurrentPuzzle() const;
  // The last picture of the chain is completed.
  bool IsPuzzleComplete() const;
  bool CanBuyChest() const { return true; }

  template <class V>
  void Fields(V& v) {
    v("puzzleId", puzzleId);
    v("puzzles", puzzles);
    v("isUnlocked", isUnlocked);
  }
};

}  // namespace Puzzle
