/*
 * Builds the girls' chains from the configuration, lays the saved progress over them, and then
 * updates that state as tiles arrive and rooms open. Room ids count from 1 while puzzle ids index
 * the holders from 0, and two maps translate between them. Lookups by puzzle id go through a
 * bounds check that gives null for an unknown girl. The girl's current picture decides both her
 * income modifier and which tiles are accepted.
 */
#include "economy/puzzle/PuzzleCollection.h"

#include <algorithm>
#include <string>

#include "framework/registry/ManagersHolder.h"
#include "framework/save/ISaveSystem.h"
#include "framework/save/SavedLists.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"

namespace Puzzle {

PuzzleCollection::PuzzleCollection() {
  Managers::Configs::ConfigManager* configs = _configManager.Value();
  // Without a configuration the chains stay empty, so no saved chain is taken over below; saved
  // priorities and chest counts still are.
  std::shared_ptr<PuzzleInitData> config = configs ? configs->TryGetConfig<PuzzleInitData>(ConfigName) : nullptr;
  if (config) InitFromDefault(*config);
  else engine::Log::Warning(std::string("[PuzzleCollection] No configuration ") + ConfigName);

  std::shared_ptr<PuzzleCollection> saved;
  Managers::SaveSystem::ISaveSystem* saveSystem = nullptr;
  if (GameCore::ManagersHolder::TryGetManager(saveSystem)) {
    saveSystem->AddSaveable(this);
    saved = saveSystem->TryGetSave<PuzzleCollection>();
  }
  _subscriptions.Subscribe<Signals::RoomOpenedSignal>(_signals.Value(),
                                                     engine::Bind<&PuzzleCollection::OnRoomOpened>(this));
  if (!saved) return;
  // The configuration decides the girls and rooms; the save, what was collected.
  const size_t kept = std::min(puzzles.size(), saved->puzzles.size());
  // A saved holder replaces the configured one whole, lock state included. With 12 configured
  // girls and 10 saved ones, indexes 10 and 11 keep their defaults, as does a girl whose saved
  // entry is null.
  for (size_t i = 0; i < kept; ++i)
    if (saved->puzzles[i]) {
      Managers::SaveSystem::DropNullEntries(saved->puzzles[i]->puzzles, "puzzles");
      puzzles[i] = saved->puzzles[i];
    }
  puzzlePriority = saved->puzzlePriority;
  chestsOpened = serial::Dictionary<int, int>(saved->chestsOpened);
}

// Reads no configuration, registers with no save system and subscribes to nothing, so an instance
// made only to receive saved data does not act as a live collection.
PuzzleCollection::PuzzleCollection(serial::ForReading) {}

// The subscriptions end with the collection: the bus must not call one that
// is gone (nor refuse the next one made at the same address).
PuzzleCollection::~PuzzleCollection() = default;

void PuzzleCollection::InitFromDefault(const PuzzleInitData& config) {
  roomPuzzleMap = config.roomPuzzleMap;
  // Inverts the room map, storing RoomIds and leaving 0 for a girl without a room: {2, 0, 1}
  // becomes {2, 3, 1}. An id out of range is skipped, and if a girl has several rooms the last one
  // wins.
  puzzleRoomMap.assign(roomPuzzleMap.size(), 0);
  for (size_t room = 0; room < roomPuzzleMap.size(); ++room) {
    const int puzzleId = roomPuzzleMap[room];
    if (puzzleId >= 0 && static_cast<size_t>(puzzleId) < puzzleRoomMap.size())
      puzzleRoomMap[puzzleId] = static_cast<int>(room) + 1;
  }
  puzzles.clear();
  for (int id = 0; id < config.roomCount; ++id) {
    auto holder = std::make_shared<PuzzleHolder>();
    holder->puzzleId = id;
    holder->isUnlocked = id < config.openedRoomCount;
    for (const PuzzleInitData::Puzzle& entry : config.puzzleData)
      holder->puzzles.push_back(std::make_shared<Puzzle>(entry.level, entry.count));
    // A girl unlocked from the start has her first picture finished, so CurrentPuzzle moves on to
    // the next one in her chain.
    if (holder->isUnlocked && !holder->puzzles.empty()) {
      Puzzle& first = *holder->puzzles.front();
      first.collectedPuzzles.assign(first.puzzlePieces.begin(), first.puzzlePieces.end());
    }
    puzzles.push_back(std::move(holder));
  }
}

std::shared_ptr<PuzzleHolder> PuzzleCollection::HolderAt(int puzzleId) const {
  if (puzzleId < 0 || static_cast<size_t>(puzzleId) >= puzzles.size()) return nullptr;
  return puzzles[puzzleId];
}

std::shared_ptr<PuzzleHolder> PuzzleCollection::GetPuzzleByRoom(int roomId) const {
  const int room = roomId - 1;
  if (room < 0 || static_cast<size_t>(room) >= roomPuzzleMap.size()) return nullptr;
  return HolderAt(roomPuzzleMap[room]);
}

int PuzzleCollection::GetIncomeModifierFromPuzzle(int puzzleId) const {
  const std::shared_ptr<PuzzleHolder> holder = HolderAt(puzzleId);
  const std::shared_ptr<Puzzle> current = holder ? holder->CurrentPuzzle() : nullptr;
  if (!current) return 1;
  // CurrentPuzzle returns a completed picture only when none is left to finish, so the extra 1
  // marks the end of the chain: a last picture of level 2 gives 2 while open and 3 when done.
  return current->puzzleLevel + (current->IsPuzzleCompleted() ? 1 : 0);
}

int PuzzleCollection::GetRoomIdByPuzzleId(int puzzleId) const {
  if (puzzleId < 0 || static_cast<size_t>(puzzleId) >= puzzleRoomMap.size()) return 0;
  return puzzleRoomMap[puzzleId];
}

int PuzzleCollection::GetLocationIdByRoomId(int index) const {
  Managers::Configs::ConfigManager* configs = _configManager.Value();
  const std::shared_ptr<PuzzleInitData> config = configs ? configs->TryGetConfig<PuzzleInitData>(ConfigName) : nullptr;
  // A count of zero must stop here, since it is the divisor below.
  if (!config || config->openedRoomCount <= 0) return -1;
  const int perLocation = config->openedRoomCount;
  const int locations = config->roomCount / perLocation;
  // With 12 rooms and 4 per location there are 3 locations: index 5 fails 5 < 4, passes 5 < 8 and
  // gives 1, while index 12 gives -1.
  for (int location = 0; location < locations; ++location)
    if (index < (location + 1) * perLocation) return location;
  return -1;
}

void PuzzleCollection::AddPuzzle(const TileGlobalId& tile) {
  const std::shared_ptr<PuzzleHolder> holder = HolderAt(tile.puzzleId);
  const std::shared_ptr<Puzzle> current = holder ? holder->CurrentPuzzle() : nullptr;
  // Completion only compares list sizes, so a duplicate or foreign tile let through here would
  // finish the picture early.
  if (!current || current->IsPuzzleCompleted() || !current->IsPiece(tile.tileId) ||
      current->IsCollected(tile.tileId)) {
    engine::Log::Warning(engine::Format("[PuzzleCollection] Tile {0} of puzzle {1} ignored", tile.tileId, tile.puzzleId));
    return;
  }
  current->collectedPuzzles.push_back(tile.tileId);
  // The current picture is looked up again because the new tile may have finished it. When a level
  // 0 picture gets its last tile and a level 1 picture follows, the girl unlocks; once unlocked
  // she stays so.
  holder->isUnlocked = holder->isUnlocked || holder->CurrentPuzzle()->puzzleLevel > 0;
  AddToPriority(tile.puzzleId);
  // Fired last, so handlers find the tile, the lock state and the priority already updated.
  if (GameCore::SignalSystem* signals = _signals.Value()) {
    PuzzleUpdatedSignal signal;
    signal.tiledId = tile;
    signals->Fire(signal);
  }
}

void PuzzleCollection::AddToPriority(int puzzleId) {
  // A girl already listed keeps her place, which preserves the order of first meeting.
  if (std::find(puzzlePriority.begin(), puzzlePriority.end(), puzzleId) == puzzlePriority.end())
    puzzlePriority.push_back(puzzleId);
}

void PuzzleCollection::OnRoomOpened(const Signals::RoomOpenedSignal& signal) {
  const int room = signal.RoomId - 1;
  if (room < 0 || static_cast<size_t>(room) >= roomPuzzleMap.size()) return;
  AddToPriority(roomPuzzleMap[room]);
}

void PuzzleCollection::AddChestCount(int chestId) { ++chestsOpened[chestId]; }

int PuzzleCollection::GetChestOpenedCount(int chestId) const {
  const int* count = chestsOpened.Find(chestId);
  return count ? *count : 0;
}

// shared_from_this works only once a shared_ptr owns the object, so the container must not be
// requested while the constructor is still running.
serial::ObjectRef PuzzleCollection::GetSaveContainer() { return serial::ObjectRef(shared_from_this()); }

}  // namespace Puzzle
