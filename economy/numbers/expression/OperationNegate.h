/*
 * Serves subtraction as well as the sign: the parser turns "5-3" into a sum of 5 and this node
 * around 3.
 */
#pragma once
#include <string>

#include "economy/numbers/expression/IValue.h"

namespace ExpressionEngine {

// Minus the entry.
class OperationNegate : public IValue {
 public:
  explicit OperationNegate(IValuePtr value) : m_Value(std::move(value)) {}

  bignum::BigInteger Value() const override { return -m_Value->Value(); }
  std::string ToString() const override { return "( -" + m_Value->ToString() + " )"; }

 private:
  IValuePtr m_Value;
};

}  // namespace ExpressionEngine
