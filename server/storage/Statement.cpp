/*
 * Wraps the SQLite calls for binding, stepping and reading columns, turning error codes into
 * Database::Failure with the connection's own message. The destructor decides by cachedInUse_
 * whether the statement goes back for reuse or is finalized.
 */
#include "server/storage/Statement.h"

#include <sqlite3.h>

#include "server/storage/Database.h"

namespace DevServer {
namespace {

void Check(sqlite3_stmt* stmt, int rc) {
  if (rc != SQLITE_OK) throw Database::Failure(sqlite3_errmsg(sqlite3_db_handle(stmt)));
}

}  // namespace

// A moved-from statement holds null and is skipped. Clearing the bindings keeps one user's values
// from showing up in the next use.
Statement::~Statement() {
  if (!stmt_) return;
  if (cachedInUse_) {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    *cachedInUse_ = false;
  } else {
    sqlite3_finalize(stmt_);
  }
}

Statement& Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string may be bound and die before
  // Step.
  Check(stmt_, sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
  return *this;
}

Statement& Statement::Bind(int index, int64_t value) {
  Check(stmt_, sqlite3_bind_int64(stmt_, index, value));
  return *this;
}

Statement& Statement::BindNull(int index) {
  Check(stmt_, sqlite3_bind_null(stmt_, index));
  return *this;
}

bool Statement::Step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  throw Database::Failure(sqlite3_errmsg(sqlite3_db_handle(stmt_)));
}

std::string Statement::Text(int column) const {
  const auto* text = sqlite3_column_text(stmt_, column);
  // The byte count is taken after the text call, which may convert the value; a NULL column reads
  // as an empty string.
  return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt_, column)) : std::string();
}

int64_t Statement::Int64(int column) const { return sqlite3_column_int64(stmt_, column); }

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

}  // namespace DevServer
