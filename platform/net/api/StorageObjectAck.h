/*
 * Holds the receipt of a write, without the stored value, and exposes its members to a visitor by
 * name.
 */
#pragma once
// The server's receipt of one stored object.
#include <string>

#include "platform/net/detail/Text.h"

namespace engine::net {

struct StorageObjectAck {
  std::string collection;
  std::string key;
  std::string version;
  std::string userId;
  std::string createTime;
  std::string updateTime;

  // StorageObjectAcks hands its visitor a whole vector of these.
  template <class V>
  void Fields(V& v) {
    v("collection", collection);
    v("key", key);
    v("version", version);
    v("user_id", userId);
    v("create_time", createTime);
    v("update_time", updateTime);
  }

  std::string ToString() const {
    using detail::Quoted;
    // The two times are left out of this text, though Fields passes them on.
    return "StorageObjectAck(Collection=" + Quoted(collection) + ", Key=" + Quoted(key) +
           ", Version=" + Quoted(version) + ", UserId=" + Quoted(userId) + ")";
  }
};

}  // namespace engine::net
