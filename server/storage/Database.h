#pragma once
// One SQLite database file. Used from the server's network thread only.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace DevServer {

class Statement;

class Database {
 public:
  struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  Database() = default;
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void Open(const std::string& path);  // throws Failure
  void Exec(const std::string& sql);   // throws Failure
  // The statement of `sql`, prepared once and kept for the next use (a
  // statement still in use is prepared afresh).
  Statement Prepare(const std::string& sql);
  int Changes() const;
  bool InTransaction() const;
  // Folds the write-ahead log into the database file (and syncs both) once
  // it holds CheckpointPages; the server calls it when it has nothing else
  // to do. A log that passes LogLimitPages is folded at once.
  void Checkpoint();
  static constexpr int CheckpointPages = 1000;
  static constexpr int LogLimitPages = 16384;
  sqlite3* handle() const { return db_; }
  // Transactions rolled back so far (RowCache forgets what it holds at each).
  uint64_t Rollbacks() const { return rollbacks_; }
  void NoteRollback() { ++rollbacks_; }

 private:
  struct Cached {
    sqlite3_stmt* stmt = nullptr;
    bool inUse = false;
  };
  sqlite3* db_ = nullptr;
  int logPages_ = 0;  // in the write-ahead log since the last checkpoint
  uint64_t rollbacks_ = 0;
  std::unordered_map<std::string, Cached> cache_;
};

}  // namespace DevServer
