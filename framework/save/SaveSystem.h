#pragma once
// Keeps every persistent container in "save.dat" in the data folder. Load
// reads the file once at start; Save snapshots every saveable's container at
// that moment and writes the file off the main thread: the bytes go to a
// temporary file that replaces "save.dat" only when complete and synced to the
// disk (engine::DurableFile), one write at a time, a newer save replacing one
// still waiting. A stray temporary file is removed at Load. An unreadable file
// is kept beside as "save.dat.corrupt" and the game starts new.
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

  bool Load();
  void Save() override;
  void AddSaveable(ISaveable* saveable) override;
  void RemoveSaveable(ISaveable* saveable) override;
  void RemoveAllSaveables() override;
  engine::DateTime GetSaveTime() const override;

  // Serialises `container` now and writes it in the background; completes
  // when the file is written (or the write failed, which is logged).
  engine::Task<> WriteToFile(std::shared_ptr<SaveContainer> container);

  const std::shared_ptr<SaveContainer>& HeldContainer() const { return _saveContainer; }

 protected:
  serial::ObjectRef FindSave(const std::type_info& type) const override;

 private:
  class Writer;

  std::vector<engine::WeakHandle<ISaveable>> _saveables;
  std::shared_ptr<SaveContainer> _saveContainer;
  std::shared_ptr<Writer> writer_;
};

}  // namespace Managers::SaveSystem
