#include "server/storage/Database.h"

#include <sqlite3.h>

#include "server/storage/Statement.h"

namespace DevServer {

Database::~Database() {
  for (auto& [sql, cached] : cache_) sqlite3_finalize(cached.stmt);
  if (db_) sqlite3_close_v2(db_);
}

void Database::Open(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    throw Failure("cannot open " + path + ": " + message);
  }
  sqlite3_busy_timeout(db_, 2000);
  // The server is the database's only user while it runs: an exclusive lock
  // taken once spares every transaction its file locks (and the WAL its
  // shared-memory index). Set before the first access to the WAL.
  Exec("PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
  // A commit writes the log and goes on; the log's sync and its folding into
  // the database wait for a quiet moment (Checkpoint) unless the log grows
  // past its limit. This replaces SQLite's own checkpoint after every 1000
  // pages, which syncs in the middle of a player's request.
  sqlite3_wal_hook(
      db_,
      [](void* self, sqlite3* db, const char* name, int pages) {
        auto& database = *static_cast<Database*>(self);
        database.logPages_ = pages;
        if (pages >= LogLimitPages) {
          sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
          database.logPages_ = 0;
        }
        return SQLITE_OK;
      },
      this);
}

void Database::Checkpoint() {
  if (!db_ || logPages_ < CheckpointPages || InTransaction()) return;
  int logged = 0, folded = 0;
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &folded) == SQLITE_OK &&
      folded >= logged)
    logPages_ = 0;
}

void Database::Exec(const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw Failure(message);
  }
}

Statement Database::Prepare(const std::string& sql) {
  if (auto found = cache_.find(sql); found != cache_.end() && !found->second.inUse) {
    found->second.inUse = true;
    return Statement(found->second.stmt, &found->second.inUse);
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK)
    throw Failure(sqlite3_errmsg(db_));
  if (!cache_.count(sql)) {
    Cached& cached = cache_[sql];
    cached.stmt = stmt;
    cached.inUse = true;
    return Statement(stmt, &cached.inUse);
  }
  return Statement(stmt);
}

int Database::Changes() const { return sqlite3_changes(db_); }

bool Database::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

}  // namespace DevServer
