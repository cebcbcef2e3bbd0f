#pragma once
// A node of a parsed formula: a value read by walking the node's subtree each
// time, and a text form for inspection.
#include <memory>
#include <string>
#include <vector>

#include "platform/bignum/BigInteger.h"

namespace ExpressionEngine {

class IValue {
 public:
  virtual ~IValue() = default;
  virtual bignum::BigInteger Value() const = 0;
  virtual std::string ToString() const = 0;
};

using IValuePtr = std::shared_ptr<IValue>;

}  // namespace ExpressionEngine
