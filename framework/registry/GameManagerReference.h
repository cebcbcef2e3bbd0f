#pragma once
// A service held as a field: the first read of Value looks it up in the
// registry (any assignable type) and caches it; a miss is looked up again on
// the next read. Copies cache on their own. Never saved.
#include "framework/registry/ManagersHolder.h"
#include "platform/engine/objects/WeakHandle.h"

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
  T* Cached() const { return _managerReference.Get(); }
  void Remember(T* value) const { _managerReference.Reset(value); }

  mutable engine::WeakHandle<T> _managerReference;
};

}  // namespace GameCore
