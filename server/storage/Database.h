#pragma once
// One SQLite database file. Used from the server's network thread only.
#include <stdexcept>
#include <string>

struct sqlite3;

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
  Statement Prepare(const std::string& sql);
  int Changes() const;
  sqlite3* handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace DevServer
