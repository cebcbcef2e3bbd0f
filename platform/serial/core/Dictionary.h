#pragma once
// The runtime's Dictionary`2, with its enumeration order: entries come back in
// the order they were added, a removed entry's slot is reused by the next
// addition (most recently freed first), and a cleared dictionary starts over.
// It also keeps the two counters the binary format records (the modification
// version and the bucket count), so a graph written here looks like one
// written by the runtime. Keys: integers, enums or strings.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/core/Exceptions.h"

namespace serial {

namespace detail {
// The runtime's bucket count after growing from `current` (0: first use).
int32_t NextBucketCount(int32_t current);
}  // namespace detail

template <class K, class V, class Hash = std::hash<K>>
class Dictionary {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;

  using Entry = std::pair<const K, V>;

  template <bool Const>
  class Iterator {
   public:
    using Slots = std::conditional_t<Const, const std::vector<std::optional<Entry>>,
                                     std::vector<std::optional<Entry>>>;
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using reference = std::conditional_t<Const, const Entry&, Entry&>;
    using pointer = std::conditional_t<Const, const Entry*, Entry*>;

    Iterator() = default;
    Iterator(Slots* slots, size_t index) : slots_(slots), index_(index) { Skip(); }
    reference operator*() const { return *(*slots_)[index_]; }
    pointer operator->() const { return &*(*slots_)[index_]; }
    Iterator& operator++() {
      ++index_;
      Skip();
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const Iterator& other) const { return index_ == other.index_; }

   private:
    void Skip() {
      while (slots_ && index_ < slots_->size() && !(*slots_)[index_]) ++index_;
    }
    Slots* slots_ = nullptr;
    size_t index_ = 0;
  };
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;

  Dictionary() = default;
  Dictionary(std::initializer_list<std::pair<K, V>> entries) {
    for (const auto& [key, value] : entries) Add(key, value);
  }

  size_t size() const { return index_.size(); }
  bool empty() const { return index_.empty(); }
  iterator begin() { return iterator(&slots_, 0); }
  iterator end() { return iterator(&slots_, slots_.size()); }
  const_iterator begin() const { return const_iterator(&slots_, 0); }
  const_iterator end() const { return const_iterator(&slots_, slots_.size()); }

  bool ContainsKey(const K& key) const { return index_.count(key) != 0; }
  V* Find(const K& key) {
    auto found = index_.find(key);
    return found == index_.end() ? nullptr : &slots_[found->second]->second;
  }
  const V* Find(const K& key) const {
    auto found = index_.find(key);
    return found == index_.end() ? nullptr : &slots_[found->second]->second;
  }
  bool TryGetValue(const K& key, V& value) const {
    const V* found = Find(key);
    if (found) value = *found;
    return found != nullptr;
  }
  // The value of a present key; KeyNotFoundException otherwise.
  V& At(const K& key) {
    V* found = Find(key);
    if (!found) throw engine::KeyNotFoundException("The given key was not present in the dictionary.");
    return *found;
  }
  const V& At(const K& key) const { return const_cast<Dictionary*>(this)->At(key); }
  // Like std::map: the value of `key`, added with a default value when absent.
  V& operator[](const K& key) {
    if (V* found = Find(key)) return *found;
    return *Insert(key, V());
  }
  // Adds a new key; ArgumentException when it is present.
  void Add(const K& key, V value) {
    if (ContainsKey(key))
      throw engine::ArgumentException("An item with the same key has already been added.");
    Insert(key, std::move(value));
  }
  bool TryAdd(const K& key, V value) {
    if (ContainsKey(key)) return false;
    Insert(key, std::move(value));
    return true;
  }
  // The indexer's setter: replaces the value in place or adds the key.
  void Set(const K& key, V value) {
    if (V* found = Find(key)) {
      *found = std::move(value);
      ++version_;
    } else {
      Insert(key, std::move(value));
    }
  }
  bool Remove(const K& key) {
    auto found = index_.find(key);
    if (found == index_.end()) return false;
    size_t slot = found->second;
    index_.erase(found);
    slots_[slot].reset();
    free_.push_back(slot);
    ++version_;
    return true;
  }
  void Clear() {
    if (slots_.empty()) return;
    slots_.clear();
    free_.clear();
    index_.clear();
    ++version_;
  }

  // The counters of the runtime's binary form.
  int32_t Version() const { return version_; }
  int32_t BucketCount() const { return buckets_; }
  void RestoreCounters(int32_t version, int32_t bucketCount) {
    version_ = version;
    if (bucketCount > buckets_) buckets_ = bucketCount;
  }

  // Same keys with equal values, in any order.
  friend bool operator==(const Dictionary& a, const Dictionary& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [key, value] : a) {
      const V* other = b.Find(key);
      if (!other || !(*other == value)) return false;
    }
    return true;
  }

 private:
  V* Insert(const K& key, V value) {
    size_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      if (buckets_ == 0 || slots_.size() == static_cast<size_t>(buckets_))
        buckets_ = detail::NextBucketCount(buckets_);
      slot = slots_.size();
      slots_.emplace_back();
    }
    slots_[slot].emplace(key, std::move(value));
    index_.emplace(key, slot);
    ++version_;
    return &slots_[slot]->second;
  }

  std::vector<std::optional<Entry>> slots_;
  std::vector<size_t> free_;
  std::unordered_map<K, size_t, Hash> index_;
  int32_t version_ = 0;
  int32_t buckets_ = 0;
};

}  // namespace serial
