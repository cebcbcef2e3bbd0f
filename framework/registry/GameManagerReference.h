#pragma once
// A service held as a field: the first read of Value looks it up in the
// registry (any assignable type) and caches it; a miss is looked up again on
// the next read. Copies cache on their own. Never saved.
#include "framework/registry/ManagersHolder.h"
#include "platform/engine/objects/Object.h"

namespace GameCore {

template <class T>
class GameManagerReference {
 public:
  T* Value() const {
    if (T* cached = Cached()) return cached;
    T* found = nullptr;
    ManagersHolder::TryGetManager<T>(found, GetManagerFilter::AnyAssignable);
    Remember(found);
    return found;
  }
  T* operator->() const { return Value(); }
  void UpdateReference(T* value) { Remember(value); }

 private:
  T* Cached() const {
    if (!_managerReference) return nullptr;
    if (tracked_ && life_.expired()) {
      _managerReference = nullptr;
      return nullptr;
    }
    return _managerReference;
  }
  void Remember(T* value) const {
    _managerReference = value;
    tracked_ = false;
    life_.reset();
    if (auto* object = dynamic_cast<engine::Object*>(value)) {
      life_ = object->LifeToken();
      tracked_ = true;
    }
  }

  mutable T* _managerReference = nullptr;
  mutable std::weak_ptr<const void> life_;
  mutable bool tracked_ = false;
};

}  // namespace GameCore
