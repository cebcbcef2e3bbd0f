#pragma once
// BEGIN IMMEDIATE ... COMMIT; rolled back when left without Commit. Inside
// another transaction it is a savepoint of it, so one outer transaction can
// hold several steps that each have their own.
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
  bool nested_ = false;
};

}  // namespace DevServer
