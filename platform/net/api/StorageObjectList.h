#pragma once
// One page of a storage listing. An empty cursor marks the last page.
#include <string>
#include <vector>

#include "platform/net/api/StorageObject.h"
#include "platform/net/detail/Text.h"

namespace engine::net {

struct StorageObjectList {
  std::vector<StorageObject> objects;
  std::string cursor;

  std::string ToString() const {
    return "StorageObjectList(Objects=" + detail::ListText(objects) + ", Cursor=" + detail::Quoted(cursor) + ")";
  }
};

}  // namespace engine::net
