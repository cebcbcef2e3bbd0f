#pragma once
// The configuration "GirlConfig": the girls' cards, by girl (puzzle) id.
#include "economy/boosters/GirlRecord.h"
#include "platform/serial/core/Array.h"

namespace Boosters {

struct GirlConfig {
  static constexpr const char* ConfigName = "GirlConfig";

  serial::Array<GirlRecord> girlRecords;  // position: the girl id

  template <class V>
  void Fields(V& v) {
    v("girlRecords", girlRecords);
  }
};

}  // namespace Boosters
