#pragma once
// A prepared SQLite statement; values are bound by position from 1, columns
// read from 0. Throws Database::Failure on errors.
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace DevServer {

class Statement {
 public:
  // `cachedInUse`: the statement belongs to the database's cache; it is reset
  // for the next use (and the flag cleared) instead of finalized.
  Statement(sqlite3_stmt* stmt, bool* cachedInUse = nullptr) : stmt_(stmt), cachedInUse_(cachedInUse) {}
  ~Statement();
  Statement(Statement&& other) noexcept : stmt_(other.stmt_), cachedInUse_(other.cachedInUse_) {
    other.stmt_ = nullptr;
    other.cachedInUse_ = nullptr;
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, std::string_view text);
  Statement& Bind(int index, int64_t value);
  Statement& Bind(int index, int value) { return Bind(index, static_cast<int64_t>(value)); }
  Statement& BindNull(int index);

  bool Step();  // true while a row is there
  void Run() {
    while (Step()) {
    }
  }

  std::string Text(int column) const;
  int64_t Int64(int column) const;
  int Int(int column) const { return static_cast<int>(Int64(column)); }
  bool IsNull(int column) const;

 private:
  sqlite3_stmt* stmt_;
  bool* cachedInUse_;
};

}  // namespace DevServer
