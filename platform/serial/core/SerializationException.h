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

// A class the reader does not know: where it stands inside a value that may
// be dropped (a value of the key-value store), only that value is lost.
class UnknownClassException : public SerializationException {
 public:
  explicit UnknownClassException(const std::string& message) : SerializationException(message) {}
};

}  // namespace serial
