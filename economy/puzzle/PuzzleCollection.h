#pragma once
// Every girl's chain of picture puzzles with the tiles collected so far, the
// chests bought per chest offer, and the girl of each room. A girl's level in
// her chain multiplies her rooms' income; a locked girl's rooms stay closed
// until her first picture is complete. Saved as itself; create it with
// std::make_shared (GetSaveContainer hands out the shared object).
#include <memory>
#include <string_view>
#include <vector>

#include "economy/puzzle/Puzzle.h"
#include "economy/puzzle/PuzzleHolder.h"
#include "economy/puzzle/PuzzleInitData.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/registry/IGameManager.h"
#include "framework/save/ISaveable.h"
#include "framework/shared/TileGlobalId.h"
#include "framework/signals/SignalSubscriptions.h"
#include "framework/signals/SignalSystem.h"
#include "platform/engine/objects/Lifetime.h"
#include "platform/serial/core/Array.h"
#include "platform/serial/core/Describe.h"
#include "platform/serial/core/Dictionary.h"
#include "platform/serial/core/Object.h"

namespace Signals {
struct RoomOpenedSignal;
}

namespace Puzzle {

class PuzzleCollection : public serial::Object,
                         public virtual GameCore::IGameManager,
                         public Managers::SaveSystem::ISaveable,
                         public engine::Lifetime,
                         public std::enable_shared_from_this<PuzzleCollection> {
 public:
  static constexpr std::string_view NetClassName = "Puzzle.PuzzleCollection";
  static constexpr const char* ConfigName = "PuzzleHolder";

  // The chains of the configuration "PuzzleHolder", with the saved tiles,
  // chest counts and priorities taken over.
  PuzzleCollection();
  explicit PuzzleCollection(serial::ForReading);
  ~PuzzleCollection() override;

  // The girl of a room (RoomId from 1); null for a room outside the map.
  std::shared_ptr<PuzzleHolder> GetPuzzleByRoom(int roomId) const;
  // The girl's level in her chain, one more when the chain is complete; 1
  // for an unknown girl or an empty chain.
  int GetIncomeModifierFromPuzzle(int puzzleId) const;
  // The girl's room (RoomId from 1); 0 when she has none.
  int GetRoomIdByPuzzleId(int puzzleId) const;
  // The location of a 0-based girl or room index; -1 past the last.
  int GetLocationIdByRoomId(int index) const;
  // Adds a new tile to the girl's current picture and fires
  // PuzzleUpdatedSignal. A tile already collected, not of the picture, or
  // of a finished chain is ignored.
  void AddPuzzle(const TileGlobalId& tile);
  void AddChestCount(int chestId);
  int GetChestOpenedCount(int chestId) const;

  serial::ObjectRef GetSaveContainer() override;

  // LifeToken() expires with the collection, so its signal handler stops with it.

  serial::Array<std::shared_ptr<PuzzleHolder>> puzzles;  // index = puzzle id
  serial::Dictionary<int, int> chestsOpened;            // chest offer id -> chests bought
  bool isPuzzleCollectionUnlocked = false;
  std::vector<int> roomPuzzleMap;
  serial::Array<int> puzzleRoomMap;  // puzzle id -> RoomId
  std::vector<int> puzzlePriority;   // girls in the order the player met them

  template <class V>
  void Fields(V& v) {
    v("puzzles", puzzles);
    v("chestsOpened", chestsOpened);
    v("isPuzzleCollectionUnlocked", isPuzzleCollectionUnlocked);
    v("roomPuzzleMap", roomPuzzleMap);
    v("puzzleRoomMap", puzzleRoomMap);
    v("puzzlePriority", puzzlePriority);
  }

 private:
  void InitFromDefault(const PuzzleInitData& config);
  void OnRoomOpened(const Signals::RoomOpenedSignal& signal);
  std::shared_ptr<PuzzleHolder> HolderAt(int puzzleId) const;
  void AddToPriority(int puzzleId);

  GameCore::GameManagerReference<Managers::Configs::ConfigManager> _configManager;
  GameCore::GameManagerReference<GameCore::SignalSystem> _signals;
  std::shared_ptr<const char> _life = std::make_shared<const char>('\0');
  GameCore::SignalSubscriptions _subscriptions;  // holds OnRoomOpened
};

}  // namespace Puzzle
