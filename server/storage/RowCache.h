#pragma once
// The rows of one kind as last written or read, for a store that alone
// writes them: read again only when not held. A write is held once it is
// made, inside its transaction; a rolled-back transaction (any) forgets all,
// so nothing held was ever undone. The database stays the truth on restart.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>

#include "server/storage/Database.h"

namespace DevServer {

template <class Value>
class RowCache {
 public:
  // Past this many rows all are forgotten and held anew as they are used.
  static constexpr size_t MaxRows = 100000;

  explicit RowCache(const Database& db) : db_(db), rollbacks_(db.Rollbacks()) {}

  const Value* Find(const std::string& key) {
    Validate();
    const auto found = rows_.find(key);
    return found == rows_.end() ? nullptr : &found->second;
  }

  void Hold(const std::string& key, Value value) {
    Validate();
    if (rows_.size() >= MaxRows && !rows_.count(key)) rows_.clear();
    rows_.insert_or_assign(key, std::move(value));
  }

 private:
  void Validate() {
    if (rollbacks_ == db_.Rollbacks()) return;
    rows_.clear();
    rollbacks_ = db_.Rollbacks();
  }

  const Database& db_;
  uint64_t rollbacks_;
  std::unordered_map<std::string, Value> rows_;
};

}  // namespace DevServer
