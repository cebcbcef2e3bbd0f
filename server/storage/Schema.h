#pragma once
// Creates the server's tables in a new database file; an existing file keeps its data.
namespace DevServer {

class Database;

class Schema {
 public:
  static void Apply(Database& db);
};

}  // namespace DevServer
