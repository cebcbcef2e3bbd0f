#include "framework/storage/DataStorage.h"

namespace Managers {

std::shared_ptr<DataStorage> DataStorage::Create(SaveSystem::ISaveSystem* system) {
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

void DataStorage::PutData(const std::string& key, serial::ObjectRef value) {
  if (serial::ObjectRef* existing = _data.Find(key)) {
    *existing = std::move(value);
    return;
  }
  _data.Add(key, std::move(value));
}

}  // namespace Managers
