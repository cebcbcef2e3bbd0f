#pragma once
#include <string>

#include "economy/numbers/expression/IValue.h"

namespace ExpressionEngine {

// The base raised to the exponent read as a 32-bit signed integer: an exponent
// outside that range raises OverflowException, a negative one
// ArgumentOutOfRangeException. A power whose result would pass MaxResultBits
// (2^32768, about 10^9864, far above the largest named amount) raises
// OverflowException before any work is done.
class OperationPower : public IValue {
 public:
  static constexpr double MaxResultBits = 32768;

  OperationPower(IValuePtr value, IValuePtr power) : m_Value(std::move(value)), m_Power(std::move(power)) {}

  bignum::BigInteger Value() const override;
  std::string ToString() const override { return "( " + m_Value->ToString() + "^" + m_Power->ToString() + " )"; }

 private:
  IValuePtr m_Value;
  IValuePtr m_Power;
};

}  // namespace ExpressionEngine
