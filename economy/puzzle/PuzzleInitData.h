#pragma once
// The configuration "PuzzleHolder": the chain every girl gets, the number of
// girls, how many start unlocked (also the girls per location), and the
// girl of each room.
#include <vector>

#include "platform/serial/core/Array.h"

namespace Puzzle {

struct PuzzleInitData {
  struct Puzzle {
    int count = 0;  // tiles
    int level = 0;  // position in the chain
    template <class V>
    void Fields(V& v) {
      v("count", count);
      v("level", level);
    }
  };

  serial::Array<Puzzle> puzzleData;
  int roomCount = 0;
  int openedRoomCount = 0;
  std::vector<int> roomPuzzleMap;  // entry i: the girl of the room whose RoomId is i + 1

  template <class V>
  void Fields(V& v) {
    v("puzzleData", puzzleData);
    v("roomCount", roomCount);
    v("openedRoomCount", openedRoomCount);
    v("roomPuzzleMap", roomPuzzleMap);
  }
};

}  // namespace Puzzle
