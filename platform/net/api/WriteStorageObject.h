#pragma once
// One object to store for the session's user. `value` must be a JSON object.
// Permissions: read 0 (server only), 1 (owner), 2 (anyone); write 0 (server
// only), 1 (owner). `version`: "" writes unconditionally, "*" only when the
// object does not exist yet, a version hash only when it still matches.
#include <string>

#include "platform/net/detail/Text.h"

namespace engine::net {

struct WriteStorageObject {
  std::string collection;
  std::string key;
  std::string value;
  std::string version;
  int permissionRead = 1;
  int permissionWrite = 1;

  template <class V>
  void Fields(V& v) {
    v("collection", collection);
    v("key", key);
    v("value", value);
    v("version", version);
    v("permission_read", permissionRead);
    v("permission_write", permissionWrite);
  }

  std::string ToString() const {
    using detail::Quoted;
    return "WriteStorageObject(Collection=" + Quoted(collection) + ", Key=" + Quoted(key) +
           ", Value=" + Quoted(value) + ", Version=" + Quoted(version) +
           ", PermissionRead=" + std::to_string(permissionRead) +
           ", PermissionWrite=" + std::to_string(permissionWrite) + ")";
  }
};

}  // namespace engine::net
