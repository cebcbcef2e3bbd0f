#pragma once
// The address of one storage object: collection, key and owner. An empty user
// id is the system owner, not the caller: pass the session's user id to read
// your own objects.
#include <string>

namespace engine::net {

struct StorageObjectId {
  std::string collection;
  std::string key;
  std::string userId;

  template <class V>
  void Fields(V& v) {
    v("collection", collection);
    v("key", key);
    v("user_id", userId);
  }
};

}  // namespace engine::net
