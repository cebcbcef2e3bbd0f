/*
 * Adds up the entries' values, with nested sums flattened at construction so that the text shows
 * one pair of brackets.
 */
#include "economy/numbers/expression/OperationSum.h"

#include "economy/numbers/expression/TextForm.h"

namespace ExpressionEngine {

OperationSum::OperationSum(std::vector<IValuePtr> values) {
  m_Values.reserve(values.size());
  for (IValuePtr& value : values) {
    // One level is enough, because a nested sum already flattened its own entries when it was
    // built.
    if (const auto* sum = dynamic_cast<const OperationSum*>(value.get()))
      m_Values.insert(m_Values.end(), sum->m_Values.begin(), sum->m_Values.end());
    else
      m_Values.push_back(std::move(value));
  }
}

bignum::BigInteger OperationSum::Value() const {
  bignum::BigInteger total = 0;
  for (const IValuePtr& value : m_Values) total += value->Value();
  return total;
}

std::string OperationSum::ToString() const { return "( " + JoinTexts(m_Values, " + ") + " )"; }

}  // namespace ExpressionEngine
