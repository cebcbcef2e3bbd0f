#pragma once

namespace GameCore::Pool {

// An object kept in a pool under a group key of type T.
template <class T>
class IPoolObject {
 public:
  virtual ~IPoolObject() = default;
  virtual T Group() const = 0;
  virtual void Create() = 0;      // taken out of the pool
  virtual void OnPush() = 0;      // put into the pool
  virtual void FailedPush() = 0;  // refused by the pool
};

}  // namespace GameCore::Pool
