#pragma once
// Keeps every persistent container in "save.dat" in the data folder. Load
// reads the file once at start; Save snapshots every saveable's container at
// that moment and writes the file off the main thread: the bytes go to a
// temporary file that replaces "save.dat" only when complete and synced to the
// disk (engine::DurableFile), one write at a time, a newer save replacing one
// still waiting. A stray temporary file is removed at Load. A file that cannot
// be read or parsed (or is larger than MaxFileBytes) is kept beside as
// "save.dat.corrupt" and the game starts new.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/save/ISaveSystem.h"
#include "framework/save/SaveContainer.h"
#include "platform/engine/async/Task.h"
#include "platform/engine/objects/WeakHandle.h"

namespace Managers::SaveSystem {

class SaveSystem : public ISaveSystem {
 public:
  SaveSystem();
  ~SaveSystem() override;

  static std::string SavePath();
  static constexpr const char* FileName = "save.dat";
  // An unreadable file is kept beside under its name and this suffix.
  static constexpr const char* CorruptSuffix = ".corrupt";
  // A larger file is not read: it is set aside as unreadable (a real save is
  // tens of kilobytes, and the reader's memory grows with the file).
  static constexpr uint64_t MaxFileBytes = 16u << 20;

  bool Load();
  void Save() override;
  void AddSaveable(ISaveable* saveable) override;
  void RemoveSaveable(ISaveable* saveable) override;
  void RemoveAllSaveables() override;
  engine::DateTime GetSaveTime() const override;

  // Deletes the save for good (the debug page's "Delete save & quit"): a
  // save still waiting for the writer is dropped, later saves are refused,
  // a write under way is let finish, then the files go and the saveables
  // are forgotten.
  void DeleteSave();
  bool Deleted() const { return _deleted; }

  // From HoldSaves to ReleaseSaves a save asked for is deferred (start-up
  // holds saves while it creates the saveables, so that no partial save
  // replaces a complete one); ReleaseSaves then makes the one deferred save.
  // A save still deferred when the system goes is dropped, with a log line.
  void HoldSaves();
  void ReleaseSaves();
  // Forgets a deferred save (the game is closing), with a log line.
  void DropDeferredSave();
  bool SavesHeld() const { return _held; }
  bool SaveDeferred() const { return _deferred; }

  // Serialises `container` now and writes it in the background; completes
  // when the file is written (or the write failed, which is logged).
  engine::Task<> WriteToFile(std::shared_ptr<SaveContainer> container);

  const std::shared_ptr<SaveContainer>& HeldContainer() const { return _saveContainer; }

 protected:
  serial::ObjectRef FindSave(const std::type_info& type) const override;

 private:
  class Writer;

  static void SetAside(const std::string& path);

  std::vector<engine::WeakHandle<ISaveable>> _saveables;
  std::shared_ptr<SaveContainer> _saveContainer;
  std::shared_ptr<Writer> writer_;
  bool _held = false;
  bool _deferred = false;
  bool _deleted = false;
};

}  // namespace Managers::SaveSystem
