#include "server/storage/Transaction.h"

#include "server/storage/Database.h"

namespace DevServer {

Transaction::Transaction(Database& db) : db_(db), nested_(db.InTransaction()) {
  db_.Exec(nested_ ? "SAVEPOINT step" : "BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  if (done_) return;
  try {
    db_.Exec(nested_ ? "ROLLBACK TO step; RELEASE step" : "ROLLBACK");
  } catch (const Database::Failure&) {
  }
}

void Transaction::Commit() {
  db_.Exec(nested_ ? "RELEASE step" : "COMMIT");
  done_ = true;
}

}  // namespace DevServer
