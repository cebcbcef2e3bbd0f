/*
 * Holds one stored object and offers two views of it: Fields walks the members by their snake_case
 * names for a visitor, and ToString prints them on one line.
 */
#pragma once
// A stored object as the server returns it. `value` is the object's JSON text.
#include <string>

#include "platform/net/detail/Text.h"

namespace engine::net {

struct StorageObject {
  std::string collection;
  std::string key;
  std::string userId;
  std::string value;
  std::string version;
  // Both permissions start at 0, whereas WriteStorageObject starts them at 1.
  int permissionRead = 0;
  int permissionWrite = 0;
  std::string createTime;  // RFC 3339
  std::string updateTime;

  // The visitor receives each member by mutable reference, so it can fill the object as well as
  // read it. It must accept both strings and ints.
  template <class V>
  void Fields(V& v) {
    v("collection", collection);
    v("key", key);
    v("user_id", userId);
    v("value", value);
    v("version", version);
    v("permission_read", permissionRead);
    v("permission_write", permissionWrite);
    v("create_time", createTime);
    v("update_time", updateTime);
  }

  std::string ToString() const {
    using detail::Quoted;
    return "StorageObject(Collection=" + Quoted(collection) + ", Key=" + Quoted(key) +
           ", UserId=" + Quoted(userId) + ", Value=" + Quoted(value) + ", Version=" + Quoted(version) +
           ", PermissionRead=" + std::to_string(permissionRead) +
           ", PermissionWrite=" + std::to_string(permissionWrite) + ", CreateTime=" + Quoted(createTime) +
           ", UpdateTime=" + Quoted(updateTime) + ")";
  }
};

}  // namespace engine::net
