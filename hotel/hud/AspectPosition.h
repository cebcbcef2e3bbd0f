#pragma once
#include "platform/engine/math/Vector3.h"

namespace UI {

// An offset for screens wider than `aspectRatio` (width / height).
struct AspectPosition {
  float aspectRatio = 0;
  engine::Vector3 offset;

  template <class V>
  void Fields(V& v) {
    v("aspectRatio", aspectRatio);
    v("offset", offset);
  }
};

}  // namespace UI
