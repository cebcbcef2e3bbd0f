#pragma once
// BEGIN IMMEDIATE ... COMMIT; rolled back when left without Commit.
namespace DevServer {

class Database;

class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  Database& db_;
  bool done_ = false;
};

}  // namespace DevServer
