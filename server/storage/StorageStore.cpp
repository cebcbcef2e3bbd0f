/*
 * Keeps storage objects in one SQLite table and applies the clients' permission rules around it.
 * ReadFor and WriteFor check their whole input first and then work through Get and Put, while
 * ListFor puts the permissions into its own query. The plain lookups, writes and counts pass the
 * user id through OwnerOf, so an empty id and the nil UUID name the same owner. WriteFor holds its
 * batch in one transaction, so its checks and its writes see the same data.
 */
#include "server/storage/StorageStore.h"

#include "server/core/Crypto.h"
#include "server/core/IdGenerator.h"
#include "server/json/JsonFields.h"
#include "server/storage/Database.h"
#include "server/storage/Statement.h"
#include "server/storage/Transaction.h"

namespace DevServer {
namespace {

// Row reads these columns by position, so a change of order here must be made there too.
#define STORAGE_COLUMNS "collection, key, user_id, value, version, read, write, create_time, update_time"

// The length is counted in bytes, not characters.
bool ValidName(const std::string& text) { return !text.empty() && text.size() <= 128; }

// The cursor is the position of the last row given out, in the order ListFor sorts by, so paging
// goes on correctly when rows are added or deleted in between.
std::string EncodeCursor(const StorageObject& last) {
  return Crypto::Base64Encode(last.key + '\n' + last.userId, true);
}

bool DecodeCursor(const std::string& cursor, std::string& key, std::string& userId) {
  auto text = Crypto::Base64Decode(cursor);
  if (!text) return false;
  // The search runs from the end because a key may itself contain a line break, while a UUID
  // cannot: "a\nb\n<uuid>" gives the key "a\nb".
  const size_t nl = text->rfind('\n');
  if (nl == std::string::npos) return false;
  key = text->substr(0, nl);
  userId = text->substr(nl + 1);
  return IdGenerator::IsUuid(userId);
}

}  // namespace

std::string StorageStore::OwnerOf(const std::string& userId) {
  return userId.empty() ? std::string(IdGenerator::NilUuid) : userId;
}

bool StorageStore::ServerOnly(const std::string& collection, const std::string& key) {
  return collection == "RemoteWallet" || collection == "ApplicationSetup" ||
         (collection == "UserData" && key == "UserRole");
}

StorageObject StorageStore::Row(Statement& st) {
  StorageObject o;
  o.collection = st.Text(0);
  o.key = st.Text(1);
  o.userId = st.Text(2);
  o.value = st.Text(3);
  o.version = st.Text(4);
  o.read = st.Int(5);
  o.write = st.Int(6);
  o.createTime = st.Int64(7);
  o.updateTime = st.Int64(8);
  return o;
}

std::optional<StorageObject> StorageStore::Get(const std::string& collection, const std::string& key,
                                               const std::string& userId) {
  auto st = db_.Prepare("SELECT " STORAGE_COLUMNS " FROM storage WHERE collection = ?1 AND key = ?2 AND user_id = ?3");
  st.Bind(1, collection).Bind(2, key).Bind(3, OwnerOf(userId));
  if (!st.Step()) return std::nullopt;
  return Row(st);
}

std::optional<std::string> StorageStore::Value(const std::string& collection, const std::string& key,
                                               const std::string& userId) {
  auto st = db_.Prepare("SELECT value FROM storage WHERE collection = ?1 AND key = ?2 AND user_id = ?3");
  st.Bind(1, collection).Bind(2, key).Bind(3, OwnerOf(userId));
  if (!st.Step()) return std::nullopt;
  return st.Text(0);
}

std::string StorageStore::Put(const std::string& collection, const std::string& key, const std::string& userId,
                              const std::string& value, int read, int write, int64_t now) {
  // The row is changed where it stands; only a new one is inserted. What was
  // written is known, so nothing is read back.
  const std::string owner = OwnerOf(userId);
  // The version depends on the value alone: writing the same value again, even with other
  // permissions, gives the same version.
  const std::string version = Crypto::Md5Hex(value);
  const auto run = [&](const std::string& sql) {
    db_.Prepare(sql)
        .Bind(1, collection)
        .Bind(2, key)
        .Bind(3, owner)
        .Bind(4, value)
        .Bind(5, version)
        .Bind(6, read)
        .Bind(7, write)
        .Bind(8, now)
        .Run();
  };
  // create_time is left out, so an overwritten object keeps the time it was first made.
  run("UPDATE storage SET value = ?4, version = ?5, read = ?6, write = ?7, update_time = ?8 "
      "WHERE collection = ?1 AND key = ?2 AND user_id = ?3");
  // SQLite counts a matched row as changed even if its values stay the same, so 0 means that no
  // such row exists.
  if (db_.Changes() == 0)
    run("INSERT INTO storage (collection, key, user_id, value, version, read, write, create_time, update_time) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?8)");
  return version;
}

bool StorageStore::Delete(const std::string& collection, const std::string& key, const std::string& userId) {
  db_.Prepare("DELETE FROM storage WHERE collection = ?1 AND key = ?2 AND user_id = ?3")
      .Bind(1, collection)
      .Bind(2, key)
      .Bind(3, OwnerOf(userId))
      .Run();
  // Must be asked right after the DELETE, before another statement changes the count.
  return db_.Changes() > 0;
}

int StorageStore::Count(const std::string& collection, const std::string& userId) {
  auto st = db_.Prepare("SELECT COUNT(*) FROM storage WHERE collection = ?1 AND user_id = ?2");
  st.Bind(1, collection).Bind(2, OwnerOf(userId));
  // COUNT(*) without grouping gives one row even when nothing matches, so the result of Step is
  // not needed.
  st.Step();
  return st.Int(0);
}

int StorageStore::CountAll(const std::string& userId) {
  auto st = db_.Prepare("SELECT COUNT(*) FROM storage WHERE user_id = ?1");
  st.Bind(1, OwnerOf(userId));
  st.Step();
  return st.Int(0);
}

StorageStore::Outcome StorageStore::ReadFor(const std::string& callerId, const std::vector<StorageObjectId>& ids,
                                            std::vector<StorageObject>& out) {
  // All ids are checked before the first lookup, so an invalid one leaves `out` untouched.
  for (const auto& id : ids) {
    if (!ValidName(id.collection)) return {"Invalid collection."};
    if (!ValidName(id.key)) return {"Invalid key."};
    if (!id.userId.empty() && !IdGenerator::IsUuid(id.userId)) return {"Invalid user ID."};
  }
  for (const auto& id : ids) {
    auto object = Get(id.collection, id.key, id.userId);
    if (!object) continue;
    // Read permission 2 is open to everyone, 1 to the owner, and 0 to no client, not even the
    // owner.
    if (object->read == 2 || (object->read == 1 && object->userId == callerId)) out.push_back(*object);
  }
  return {};
}

StorageStore::WriteOutcome StorageStore::WriteFor(const std::string& callerId,
                                                  const std::vector<StorageWrite>& writes, int64_t now) {
  WriteOutcome result;
  if (writes.empty()) {
    result.error = "At least one storage object must be given.";
    return result;
  }
  // Checks that need no database come first, so a malformed batch is turned away without opening a
  // transaction.
  for (const auto& w : writes) {
    if (!ValidName(w.collection)) result.error = "Invalid collection.";
    else if (!ValidName(w.key)) result.error = "Invalid key.";
    else if (w.read < 0 || w.read > 2) result.error = "Invalid read permission value, must be 0, 1 or 2.";
    else if (w.write < 0 || w.write > 1) result.error = "Invalid write permission value, must be 0 or 1.";
    else if (auto v = JsonFields::Parse(w.value); !v || !v->is_object()) result.error = "Value must be a JSON object.";
    if (!result.ok()) return result;
  }
  // BEGIN IMMEDIATE takes the write lock at once, so no other connection can change a row between
  // its check and its Put. The early returns below leave without Commit, which undoes the writes
  // made so far.
  Transaction tx(db_);
  int owned = CountAll(callerId);
  for (const auto& w : writes) {
    auto existing = Get(w.collection, w.key, callerId);
    // Only a new object raises the count: with a limit of 1000 and 1000 owned, an overwrite passes
    // but a new key makes 1001 and fails. A key given twice in a batch counts once, as the second
    // Get finds the first write.
    if (!existing && ++owned > maxObjectsPerUser_) {
      result.acks.clear();
      result.error = "Storage write rejected - too many objects for this user.";
      return result;
    }
    // An object stored with write permission 0 can no longer be changed through here, even by its
    // owner.
    if (ServerOnly(w.collection, w.key) || (existing && existing->write == 0)) {
      result.error = "Storage write rejected - permission denied.";
    } else if ((w.version == "*" && existing) ||
               (!w.version.empty() && w.version != "*" && (!existing || existing->version != w.version))) {
      result.error = "Storage write rejected - version check failed.";
    }
    if (!result.ok()) {
      // The acks of earlier writes are dropped because those writes are rolled back.
      result.acks.clear();
      return result;
    }
    StorageObject ack;
    ack.version = Put(w.collection, w.key, callerId, w.value, w.read, w.write, now);
    ack.collection = w.collection;
    ack.key = w.key;
    ack.userId = OwnerOf(callerId);
    ack.value = w.value;
    ack.read = w.read;
    ack.write = w.write;
    // Built from what was written rather than read back, so it must follow Put: the create time is
    // kept on an overwrite, and is `now` for a new object.
    ack.createTime = existing ? existing->createTime : now;
    ack.updateTime = now;
    result.acks.push_back(std::move(ack));
  }
  tx.Commit();
  return result;
}

StorageStore::ListOutcome StorageStore::ListFor(const std::string& callerId, const std::string& collection,
                                                const std::optional<std::string>& ownerId, int limit,
                                                const std::string& cursor) {
  ListOutcome result;
  if (!ValidName(collection)) {
    result.error = "Invalid collection.";
    return result;
  }
  if (ownerId && !ownerId->empty() && !IdGenerator::IsUuid(*ownerId)) {
    result.error = "Invalid user ID.";
    return result;
  }
  std::string afterKey, afterUser;
  if (!cursor.empty() && !DecodeCursor(cursor, afterKey, afterUser)) {
    result.error = "Malformed cursor was used.";
    return result;
  }
  std::string sql = "SELECT " STORAGE_COLUMNS " FROM storage WHERE collection = ?1";
  const bool own = ownerId && *ownerId == callerId;
  // An empty owner id means public objects of every owner here, unlike in ReadFor, where it means
  // system-owned. Owners listing their own objects also see those with read 1, but not those with
  // read 0.
  if (!ownerId || ownerId->empty()) sql += " AND read = 2";
  else sql += own ? " AND user_id = ?2 AND read >= 1" : " AND user_id = ?2 AND read = 2";
  // The pair is compared in the order of the sort: after ("a", u2) comes ("a", u3), then ("b",
  // u1). Comparing the key alone would skip other owners of the same key.
  if (!cursor.empty()) sql += " AND (key, user_id) > (?3, ?4)";
  sql += " ORDER BY key, user_id LIMIT ?5";
  auto st = db_.Prepare(sql);
  st.Bind(1, collection);
  if (ownerId && !ownerId->empty()) st.Bind(2, *ownerId);
  if (!cursor.empty()) st.Bind(3, afterKey).Bind(4, afterUser);
  // One row more than asked for shows whether another page follows: for a limit of 10, 11 rows are
  // requested, the 11th is dropped and the cursor points at the 10th.
  st.Bind(5, limit + 1);
  while (st.Step()) result.objects.push_back(Row(st));
  if (static_cast<int>(result.objects.size()) > limit) {
    result.objects.resize(limit);
    result.cursor = EncodeCursor(result.objects.back());
  }
  return result;
}

}  // namespace DevServer
