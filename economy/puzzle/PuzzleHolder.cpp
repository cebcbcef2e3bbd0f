/*
 * Finds the current picture by chain order, skipping null entries, and judges the whole chain
 * complete by its last picture alone.
 */
#include "economy/puzzle/PuzzleHolder.h"

namespace Puzzle {

std::shared_ptr<Puzzle> PuzzleHolder::CurrentPuzzle() const {
  for (const auto& puzzle : puzzles)
    if (puzzle && !puzzle->IsPuzzleCompleted()) return puzzle;
  return puzzles.empty() ? nullptr : puzzles.back();
}

bool PuzzleHolder::IsPuzzleComplete() const {
  return !puzzles.empty() && puzzles.back() && puzzles.back()->IsPuzzleCompleted();
}

}  // namespace Puzzle
