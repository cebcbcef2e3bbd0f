/*
 * Opens a transaction or, when one is already running, a savepoint in it; Commit ends it for good,
 * and the destructor undoes it if Commit was not reached.
 */
#include "server/storage/Transaction.h"

#include "server/storage/Database.h"
#include "server/storage/Statement.h"

namespace DevServer {

// The statements are prepared once and kept by the database.
Transaction::Transaction(Database& db) : db_(db), nested_(db.InTransaction()) {
  db_.Prepare(nested_ ? "SAVEPOINT step" : "BEGIN IMMEDIATE").Run();
}

Transaction::~Transaction() {
  if (done_) return;
  db_.NoteRollback();
  try {
    // ROLLBACK TO undoes the work but leaves the savepoint open, so it must also be released.
    if (nested_) {
      db_.Prepare("ROLLBACK TO step").Run();
      db_.Prepare("RELEASE step").Run();
    } else {
      db_.Prepare("ROLLBACK").Run();
    }
  } catch (const Database::Failure&) {
  }
}

void Transaction::Commit() {
  // If this throws, done_ stays false and the destructor rolls back.
  db_.Prepare(nested_ ? "RELEASE step" : "COMMIT").Run();
  done_ = true;
}

}  // namespace DevServer
