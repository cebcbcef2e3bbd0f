/*
 * Evaluates a product by multiplying the entries' values from left to right, seeded with the first
 * entry so that an empty list raises an exception instead of yielding 1.
 */
#include "economy/numbers/expression/OperationProduct.h"

#include "economy/numbers/expression/TextForm.h"
#include "platform/engine/core/Exceptions.h"

namespace ExpressionEngine {

bignum::BigInteger OperationProduct::Value() const {
  if (m_Values.empty()) throw engine::InvalidOperationException("Sequence contains no elements");
  bignum::BigInteger product = m_Values[0]->Value();
  for (size_t i = 1; i < m_Values.size(); ++i) product *= m_Values[i]->Value();
  return product;
}

std::string OperationProduct::ToString() const { return "( " + JoinTexts(m_Values, " * ") + " )"; }

}  // namespace ExpressionEngine
