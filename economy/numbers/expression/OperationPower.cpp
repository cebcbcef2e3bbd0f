#include "economy/numbers/expression/OperationPower.h"

namespace ExpressionEngine {

bignum::BigInteger OperationPower::Value() const {
  const bignum::BigInteger base = m_Value->Value();
  const int exponent = m_Power->Value().ToInt32();
  return bignum::BigInteger::Pow(base, exponent);
}

}  // namespace ExpressionEngine
