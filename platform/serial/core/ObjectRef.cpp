/*
 * Returns the held object by reference, or a static empty pointer that outlives the call.
 */
#include "platform/serial/core/ObjectRef.h"

namespace serial {

const std::shared_ptr<serial::Object>& ObjectRef::object() const {
  static const std::shared_ptr<serial::Object> none;
  if (const auto* object = std::get_if<std::shared_ptr<serial::Object>>(&value_)) return *object;
  return none;
}

}  // namespace serial
