#pragma once
// The persistent key-value store: small values (booleans, integers, floats,
// dates, records or null) under string keys. It is its own save container, so
// whatever it holds is written with the next save. Records are handed out as
// the stored objects themselves.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/registry/IGameManager.h"
#include "framework/save/ISaveSystem.h"
#include "framework/save/ISaveable.h"
#include "platform/engine/core/Exceptions.h"
#include "platform/engine/objects/Lifetime.h"
#include "platform/engine/time/DateTime.h"
#include "platform/serial/core/Describe.h"
#include "platform/serial/core/Dictionary.h"
#include "platform/serial/core/Object.h"
#include "platform/serial/core/ObjectRef.h"

namespace Managers {

class DataStorage : public serial::Object,
                    public virtual GameCore::IGameManager,
                    public SaveSystem::ISaveable,
                    public engine::Lifetime,
                    public std::enable_shared_from_this<DataStorage> {
 public:
  static constexpr std::string_view NetClassName = "Managers.DataStorage";

  // An empty store that is not registered anywhere.
  DataStorage() = default;
  // An empty store registered with `system`, adopting the saved data.
  static std::shared_ptr<DataStorage> Create(SaveSystem::ISaveSystem* system);

  void Init();

  // Replaces the value of an existing key or adds the key; null is a value.
  void PutData(const std::string& key, serial::ObjectRef value);

  // False (and the default) for a missing key. A bool, int, float or date must
  // be stored exactly as that type; a record type (std::shared_ptr<R>) must
  // hold an R or null. Any other stored type raises InvalidCastException.
  template <class T>
  bool TryGetData(const std::string& key, T& data);

  // The stored value, or `defaultValue`, which is then stored under the key.
  template <class T>
  T TryGetData(const std::string& key, const T& defaultValue);

  // The game's own reads of its keys: like TryGetData, but a value of another
  // type (or null under a value-type key) reads as absent, with a warning
  // naming the key. With a default, that default replaces the odd value, so
  // the next save overwrites it.
  template <class T>
  bool ReadData(const std::string& key, T& data);
  template <class T>
  T ReadData(const std::string& key, const T& defaultValue);

  bool ContainsKey(const std::string& key) const { return _data.ContainsKey(key); }
  const serial::Dictionary<std::string, serial::ObjectRef>& Data() const { return _data; }

  serial::ObjectRef GetSaveContainer() override { return serial::ObjectRef(shared_from_this()); }

  template <class V>
  void Fields(V& v) {
    // A value of a class this build does not know costs only its key.
    v("_data", _data, serial::NonPublic | serial::DropUnknownClasses);
  }

 private:
  template <class T>
  struct IsShared : std::false_type {};
  template <class R>
  struct IsShared<std::shared_ptr<R>> : std::true_type {
    using Record = R;
  };

  static void WarnOddValue(const std::string& key, const std::exception& error);

  serial::Dictionary<std::string, serial::ObjectRef> _data;
  SaveSystem::ISaveSystem* _saveSystem = nullptr;
};

template <class T>
bool DataStorage::TryGetData(const std::string& key, T& data) {
  data = T{};
  const serial::ObjectRef* stored = _data.Find(key);
  if (!stored) return false;
  if constexpr (IsShared<T>::value) {
    using R = typename IsShared<T>::Record;
    if (stored->IsNull()) return true;
    auto record = stored->template As<R>();
    if (!record) throw engine::InvalidCastException("Specified cast is not valid.");
    data = std::move(record);
  } else {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
                      std::is_same_v<T, engine::DateTime>,
                  "the store holds bools, ints, floats, dates and records");
    if (stored->IsNull()) throw engine::NullReferenceException("Object reference not set to an instance of an object.");
    data = stored->template Get<T>();
  }
  return true;
}

template <class T>
T DataStorage::TryGetData(const std::string& key, const T& defaultValue) {
  T data{};
  if (TryGetData(key, data)) return data;
  PutData(key, serial::ObjectRef(defaultValue));
  return defaultValue;
}

template <class T>
bool DataStorage::ReadData(const std::string& key, T& data) {
  try {
    return TryGetData(key, data);
  } catch (const std::exception& e) {
    WarnOddValue(key, e);
    data = T{};
    return false;
  }
}

template <class T>
T DataStorage::ReadData(const std::string& key, const T& defaultValue) {
  T data{};
  if (ReadData(key, data)) return data;
  PutData(key, serial::ObjectRef(defaultValue));
  return defaultValue;
}

}  // namespace Managers
