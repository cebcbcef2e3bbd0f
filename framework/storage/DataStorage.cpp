/*
 * Ties the store to the save system: Init registers it and then replaces its contents with the
 * saved ones, while without a system it stays in memory only.
 */
#include "framework/storage/DataStorage.h"

#include "platform/engine/core/Log.h"

namespace Managers {

std::shared_ptr<DataStorage> DataStorage::Create(SaveSystem::ISaveSystem* system) {
  // A shared_ptr must own the object before Init registers it, because GetSaveContainer calls
  // shared_from_this.
  auto store = std::make_shared<DataStorage>();
  store->_saveSystem = system;
  store->Init();
  return store;
}

void DataStorage::Init() {
  if (!_saveSystem) return;
  _saveSystem->AddSaveable(this);
  if (auto saved = _saveSystem->TryGetSave<DataStorage>()) _data = std::move(saved->_data);
}

void DataStorage::WarnOddValue(const std::string& key, const std::exception& error) {
  engine::Log::Warning("[DataStorage] The value of \"" + key + "\" is not of the type read (" + error.what() +
                       "); the default is used.");
}

void DataStorage::PutData(const std::string& key, serial::ObjectRef value) {
  if (serial::ObjectRef* existing = _data.Find(key)) {
    *existing = std::move(value);
    return;
  }
  _data.Add(key, std::move(value));
}

}  // namespace Managers
