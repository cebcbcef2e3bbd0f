#pragma once
// The failure of a codec of this folder: malformed or hostile input, a value
// the format cannot hold, a class that is not registered. The message says
// what was wrong (and, for binary input, where).
#include "platform/engine/core/Exceptions.h"

namespace serial {

class SerializationException : public engine::SystemException {
 public:
  explicit SerializationException(const std::string& message) : engine::SystemException(message) {}
};

}  // namespace serial
