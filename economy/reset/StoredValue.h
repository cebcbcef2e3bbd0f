#pragma once
// Checked reads of the key-value store: a stored value of another type than
// the reader expects (a save the reader accepted) is logged and read as the
// fallback, and nothing is written.
#include <string>

#include "framework/storage/DataStorage.h"
#include "platform/engine/core/Log.h"

namespace Gameplay::Reset {

class StoredValue {
 public:
  template <class T>
  static T Read(Managers::DataStorage* storage, const std::string& key, const T& fallback) {
    if (!storage) return fallback;
    try {
      T value{};
      if (storage->TryGetData(key, value)) return value;
    } catch (const std::exception&) {
      engine::Log::Warning("[DataStorage] \"" + key + "\" holds a value of another type; read as the default");
    }
    return fallback;
  }
};

}  // namespace Gameplay::Reset
