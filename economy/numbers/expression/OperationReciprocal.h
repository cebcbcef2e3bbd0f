#pragma once
#include <string>
#include <vector>

#include "economy/numbers/expression/IValue.h"

namespace ExpressionEngine {

// The first entry divided by each further entry in turn, every division
// truncating toward zero: a/b/c is (a / b) / c. A zero divisor raises
// DivideByZeroException; an empty list has no value (InvalidOperationException).
class OperationReciprocal : public IValue {
 public:
  explicit OperationReciprocal(std::vector<IValuePtr> values) : m_Values(std::move(values)) {}

  bignum::BigInteger Value() const override;
  // Has no text form: the empty string.
  std::string ToString() const override { return std::string(); }

 private:
  std::vector<IValuePtr> m_Values;
};

}  // namespace ExpressionEngine
