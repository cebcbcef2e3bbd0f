#pragma once
// A hash map that enumerates like the runtime's Dictionary: entries in the
// order they were added, except that a new entry takes the most recently
// freed place (last freed, first reused). Registries whose order the game
// observes, and the dictionaries written into the save file, keep this order.
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/core/Exceptions.h"

namespace engine {

template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class Dictionary {
 public:
  struct Entry {
    K key;
    V value;
  };

  // Adds a new key; an existing key is an ArgumentException.
  void Add(K key, V value) {
    if (index_.count(key)) throw ArgumentException("An item with the same key has already been added.");
    Insert(std::move(key), std::move(value));
  }
  // Replaces the value of an existing key (keeping its place) or adds the key.
  void Set(K key, V value) {
    if (auto it = index_.find(key); it != index_.end()) {
      slots_[it->second]->value = std::move(value);
      return;
    }
    Insert(std::move(key), std::move(value));
  }
  bool Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const int slot = it->second;
    index_.erase(it);
    slots_[slot].reset();
    free_.push_back(slot);
    return true;
  }
  void Clear() {
    slots_.clear();
    free_.clear();
    index_.clear();
  }

  bool ContainsKey(const K& key) const { return index_.count(key) > 0; }
  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &slots_[it->second]->value;
  }
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &slots_[it->second]->value;
  }
  // KeyNotFoundException for a missing key.
  V& At(const K& key) {
    if (V* v = Find(key)) return *v;
    throw KeyNotFoundException("The given key was not present in the dictionary.");
  }
  const V& At(const K& key) const {
    if (const V* v = Find(key)) return *v;
    throw KeyNotFoundException("The given key was not present in the dictionary.");
  }
  V& operator[](const K& key) {
    if (V* v = Find(key)) return *v;
    Insert(key, V{});
    return *Find(key);
  }
  size_t Count() const { return index_.size(); }
  bool Empty() const { return index_.empty(); }

  // Enumeration in the runtime's order.
  template <class F>
  void ForEach(F&& f) const {
    for (const auto& slot : slots_)
      if (slot) f(slot->key, slot->value);
  }
  template <class F>
  void ForEach(F&& f) {
    for (auto& slot : slots_)
      if (slot) f(slot->key, slot->value);
  }
  std::vector<K> Keys() const {
    std::vector<K> keys;
    ForEach([&](const K& k, const V&) { keys.push_back(k); });
    return keys;
  }
  std::vector<std::pair<K, V>> Items() const {
    std::vector<std::pair<K, V>> items;
    ForEach([&](const K& k, const V& v) { items.emplace_back(k, v); });
    return items;
  }

 private:
  void Insert(K key, V value) {
    int slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
      slots_[slot] = Entry{key, std::move(value)};
    } else {
      slot = static_cast<int>(slots_.size());
      slots_.push_back(Entry{key, std::move(value)});
    }
    index_.emplace(std::move(key), slot);
  }

  std::vector<std::optional<Entry>> slots_;
  std::vector<int> free_;
  std::unordered_map<K, int, Hash, Eq> index_;
};

}  // namespace engine
