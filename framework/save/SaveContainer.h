#pragma once
// The root of "save.dat": when it was saved, and one container per saveable
// in registration order.
#include <string_view>
#include <vector>

#include "platform/engine/time/DateTime.h"
#include "platform/serial/core/Object.h"
#include "platform/serial/core/ObjectRef.h"

namespace Managers::SaveSystem {

class SaveContainer : public serial::Object {
 public:
  static constexpr std::string_view NetClassName = "Managers.SaveSystem.SaveContainer";

  engine::DateTime saveTime;
  std::vector<serial::ObjectRef> containers;

  template <class V>
  void Fields(V& v) {
    v("saveTime", saveTime);
    v("containers", containers);
  }
};

}  // namespace Managers::SaveSystem
