#pragma once
// The receipts of one storage write, in the order the objects were sent.
#include <string>
#include <vector>

#include "platform/net/api/StorageObjectAck.h"
#include "platform/net/detail/Text.h"

namespace engine::net {

struct StorageObjectAcks {
  std::vector<StorageObjectAck> acks;

  template <class V>
  void Fields(V& v) {
    v("acks", acks);
  }

  std::string ToString() const { return "StorageObjectAcks(Acks=" + detail::ListText(acks) + ")"; }
};

}  // namespace engine::net
