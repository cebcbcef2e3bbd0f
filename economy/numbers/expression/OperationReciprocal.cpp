/*
 * Evaluates a chained integer division in list order: 7, 2, 2 gives 7 / 2 = 3, then 3 / 2 = 1.
 */
#include "economy/numbers/expression/OperationReciprocal.h"

#include "platform/engine/core/Exceptions.h"

namespace ExpressionEngine {

bignum::BigInteger OperationReciprocal::Value() const {
  if (m_Values.empty()) throw engine::InvalidOperationException("Sequence contains no elements");
  bignum::BigInteger quotient = m_Values[0]->Value();
  for (size_t i = 1; i < m_Values.size(); ++i) quotient /= m_Values[i]->Value();
  return quotient;
}

}  // namespace ExpressionEngine
