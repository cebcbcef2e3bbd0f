#pragma once
// Storage objects keyed by (collection, key, owner), with the read and write
// permissions a client must respect. System objects belong to the nil UUID.
// The client-facing operations check permissions; Get/Put/Delete are the
// server's own and check nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace DevServer {

class Database;
class Statement;

struct StorageObject {
  std::string collection, key, userId, value, version;
  int read = 1;
  int write = 1;
  int64_t createTime = 0, updateTime = 0;
};

struct StorageObjectId {
  std::string collection, key, userId;  // userId empty: system-owned
};

struct StorageWrite {
  std::string collection, key, value, version;  // version "" no check, "*" must not exist, else must match
  int read = 1;
  int write = 1;
};

class StorageStore {
 public:
  struct Outcome {
    std::string error;  // empty: done
    bool ok() const { return error.empty(); }
  };
  struct WriteOutcome : Outcome {
    std::vector<StorageObject> acks;
  };
  struct ListOutcome : Outcome {
    std::vector<StorageObject> objects;
    std::string cursor;  // empty on the last page
  };

  // A user keeps at most `maxObjectsPerUser` objects of their own writing.
  explicit StorageStore(Database& db, int maxObjectsPerUser = 1000) : db_(db), maxObjectsPerUser_(maxObjectsPerUser) {}

  // Objects the caller may read; others and missing ones are left out.
  Outcome ReadFor(const std::string& callerId, const std::vector<StorageObjectId>& ids,
                  std::vector<StorageObject>& out);
  // All or nothing.
  WriteOutcome WriteFor(const std::string& callerId, const std::vector<StorageWrite>& writes, int64_t now);
  // ownerId: nothing for public objects of every owner.
  ListOutcome ListFor(const std::string& callerId, const std::string& collection,
                      const std::optional<std::string>& ownerId, int limit, const std::string& cursor);

  std::optional<StorageObject> Get(const std::string& collection, const std::string& key, const std::string& userId);
  // Only the value of the object.
  std::optional<std::string> Value(const std::string& collection, const std::string& key, const std::string& userId);
  // Writes the object, a new one or over the old, without reading it back;
  // answers its version.
  std::string Put(const std::string& collection, const std::string& key, const std::string& userId,
                  const std::string& value, int read, int write, int64_t now);
  bool Delete(const std::string& collection, const std::string& key, const std::string& userId);
  int Count(const std::string& collection, const std::string& userId);
  // Every object of the user, in all collections.
  int CountAll(const std::string& userId);

  // Objects only the server writes, even where none exists yet.
  static bool ServerOnly(const std::string& collection, const std::string& key);
  static std::string OwnerOf(const std::string& userId);  // "" -> the nil UUID

 private:
  static StorageObject Row(Statement& st);

  Database& db_;
  int maxObjectsPerUser_;
};

}  // namespace DevServer
