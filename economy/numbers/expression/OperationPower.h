#pragma once
#include <string>

#include "economy/numbers/expression/IValue.h"

namespace ExpressionEngine {

// The base raised to the exponent read as a 32-bit signed integer: an exponent
// outside that range raises OverflowException, a negative one
// ArgumentOutOfRangeException.
class OperationPower : public IValue {
 public:
  OperationPower(IValuePtr value, IValuePtr power) : m_Value(std::move(value)), m_Power(std::move(power)) {}

  bignum::BigInteger Value() const override;
  std::string ToString() const override { return "( " + m_Value->ToString() + "^" + m_Power->ToString() + " )"; }

 private:
  IValuePtr m_Value;
  IValuePtr m_Power;
};

}  // namespace ExpressionEngine
