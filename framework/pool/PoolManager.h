#pragma once
// A pool of objects grouped by key, with an index by exact run-time class.
// The limit counts group keys: a push is accepted while InctanceCount + 1 <
// MaxInstances, also into an existing group. An object the pool already holds
// is not pushed again. Entries whose engine object was destroyed meanwhile are
// skipped.
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/serial/core/Dictionary.h"
#include "platform/engine/objects/WeakHandle.h"

namespace GameCore::Pool {

template <class TK, class TV>
class PoolManager {
 public:
  template <class T>
  using Compare = std::function<bool(T*)>;

  explicit PoolManager(int maxInstances) : maxInstances_(maxInstances) {}
  virtual ~PoolManager() = default;

  virtual int MaxInstances() const { return maxInstances_; }
  virtual void SetMaxInstances(int value) { maxInstances_ = value; }
  // Group keys listed (a group whose list became empty still counts).
  virtual int InctanceCount() const { return static_cast<int>(objects.size()); }
  virtual int CacheCount() const { return static_cast<int>(cache.size()); }

  virtual bool CanPush() const { return InctanceCount() + 1 < MaxInstances(); }

  virtual bool Push(const TK& groupKey, TV* value) {
    if (Holds(value)) return true;
    if (!CanPush()) {
      value->FailedPush();
      return false;
    }
    value->OnPush();
    objects[groupKey].push_back(Slot(value));
    cache[std::type_index(typeid(*value))].push_back(Slot(value));
    return true;
  }

  // The first object of the group that is a T (or derives from it).
  template <class T>
  T* Pop(const TK& groupKey) {
    auto* list = objects.Find(groupKey);
    if (!list || list->empty()) return nullptr;
    for (int i = 0; i < static_cast<int>(list->size()); ++i) {
      TV* value = (*list)[i].Get();
      T* typed = value ? dynamic_cast<T*>(value) : nullptr;
      if (!typed) continue;
      RemoveObject(groupKey, i);
      RemoveFromCache(value, std::type_index(typeid(*value)));
      value->Create();
      return typed;
    }
    return nullptr;
  }

  // The first pooled object of exactly class T whose group is still listed.
  template <class T>
  T* Pop() {
    auto* list = cache.Find(std::type_index(typeid(T)));
    if (!list || list->empty()) return nullptr;
    for (auto& slot : *list) {
      TV* value = slot.Get();
      if (!value || !objects.ContainsKey(value->Group())) continue;
      return Take<T>(value);
    }
    return nullptr;
  }

  template <class T>
  T* Pop(Compare<T> comparer) {
    auto* list = cache.Find(std::type_index(typeid(T)));
    if (!list) return nullptr;
    for (auto& slot : *list) {
      TV* value = slot.Get();
      if (value && comparer(static_cast<T*>(value))) return Take<T>(value);
    }
    return nullptr;
  }

  virtual bool Contains(const TK& groupKey) const { return objects.ContainsKey(groupKey); }
  // Forgets the groups; the type index keeps its entries.
  virtual void Clear() { objects.Clear(); }
  virtual bool ValidateForPop(std::type_index type) const {
    const auto* list = cache.Find(type);
    return list && !list->empty();
  }
  virtual void RemoveObject(const TK& groupKey, int idx) {
    auto* list = objects.Find(groupKey);
    if (!list || idx < 0 || idx >= static_cast<int>(list->size())) return;
    list->erase(list->begin() + idx);
    if (list->empty()) objects.Remove(groupKey);
  }
  void RemoveFromCache(TV* value, std::type_index type) {
    auto* list = cache.Find(type);
    if (!list) return;
    for (auto it = list->begin(); it != list->end(); ++it)
      if (it->ptr == value) {
        list->erase(it);
        break;
      }
    if (list->empty()) cache.Remove(type);
  }

 protected:
  struct Slot {
    engine::WeakHandle<TV> handle;
    TV* ptr = nullptr;
    explicit Slot(TV* value) : handle(value), ptr(value) {}
    TV* Get() const { return handle.Get(); }
  };

  serial::Dictionary<TK, std::vector<Slot>> objects;
  serial::Dictionary<std::type_index, std::vector<Slot>> cache;

 private:
  bool Holds(TV* value) const {
    bool held = false;
    for (const auto& [key, list] : objects)
      for (const auto& slot : list) held = held || (slot.ptr == value && slot.Get());
    return held;
  }

  // Out of its group's list (the key stays listed) and the type index, then activated.
  template <class T>
  T* Take(TV* value) {
    if (auto* group = objects.Find(value->Group()))
      for (auto it = group->begin(); it != group->end(); ++it)
        if (it->ptr == value) {
          group->erase(it);
          break;
        }
    RemoveFromCache(value, std::type_index(typeid(*value)));
    value->Create();
    return static_cast<T*>(value);
  }

  int maxInstances_;
};

}  // namespace GameCore::Pool
