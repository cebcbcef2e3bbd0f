#pragma once
// A pointer held together with the life token of what it points at: an
// engine object's, or a Lifetime's. Get() reads null once that token has
// expired. A value with no token at all is trusted as long as it is held.
#include <memory>
#include <type_traits>

#include "platform/engine/objects/Lifetime.h"
#include "platform/engine/objects/Object.h"

namespace engine {

template <class T>
class WeakHandle {
 public:
  WeakHandle() = default;
  WeakHandle(T* value) { Reset(value); }  // NOLINT

  void Reset(T* value = nullptr) {
    ptr_ = value;
    life_.reset();
    tracked_ = false;
    if (!value) return;
    if constexpr (requires(T* t) { t->LifeToken(); }) {
      life_ = value->LifeToken();
      tracked_ = true;
    } else if constexpr (std::is_polymorphic_v<T>) {
      if (auto* object = dynamic_cast<const Object*>(value)) {
        life_ = object->LifeToken();
        tracked_ = true;
      } else if (auto* lifetime = dynamic_cast<const Lifetime*>(value)) {
        life_ = lifetime->LifeToken();
        tracked_ = true;
      }
    }
  }

  // The value, or null once it is gone.
  T* Get() const { return ptr_ && (!tracked_ || !life_.expired()) ? ptr_ : nullptr; }
  // The pointer as it was handed over, alive or not: for identity only.
  T* Raw() const { return ptr_; }
  // True when the value's death can be seen.
  bool Tracked() const { return tracked_; }

  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Holds(const T* value) const { return value && ptr_ == value && Get(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> life_;
  bool tracked_ = false;
};

}  // namespace engine
