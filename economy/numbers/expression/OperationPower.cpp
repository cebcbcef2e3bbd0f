/*
 * Estimates a power's size before computing it.
 */
#include "economy/numbers/expression/OperationPower.h"

#include "platform/engine/core/Exceptions.h"

namespace ExpressionEngine {

bignum::BigInteger OperationPower::Value() const {
  const bignum::BigInteger base = m_Value->Value();
  const int exponent = m_Power->Value().ToInt32();
  // Log2 of the base times the exponent approximates the result's bits: 2^40000 gives 40000, over
  // the limit. Powers of 0, 1 and -1 never grow.
  if (exponent > 1 && bignum::BigInteger::Abs(base) > 1 &&
      bignum::BigInteger::Log(bignum::BigInteger::Abs(base), 2) * exponent > MaxResultBits)
    throw engine::OverflowException("The power is too large for a formula.");
  return bignum::BigInteger::Pow(base, exponent);
}

}  // namespace ExpressionEngine
