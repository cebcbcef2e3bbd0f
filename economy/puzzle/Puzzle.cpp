/*
 * Builds a picture's tile ids and answers membership by linear search; completion compares only
 * list sizes, so collected ids must stay unique and belong to the picture.
 */
#include "economy/puzzle/Puzzle.h"

#include <algorithm>

namespace Puzzle {

Puzzle::Puzzle(int puzzleLevel, int count) : puzzleLevel(puzzleLevel) {
  for (int tile = 0; tile < count; ++tile) puzzlePieces.push_back(tile);
}

bool Puzzle::IsCollected(int tileId) const {
  return std::find(collectedPuzzles.begin(), collectedPuzzles.end(), tileId) != collectedPuzzles.end();
}

bool Puzzle::IsPiece(int tileId) const {
  return std::find(puzzlePieces.begin(), puzzlePieces.end(), tileId) != puzzlePieces.end();
}

}  // namespace Puzzle
