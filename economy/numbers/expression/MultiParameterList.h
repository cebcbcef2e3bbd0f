#pragma once
#include <string>
#include <vector>

#include "economy/numbers/expression/IValue.h"

namespace ExpressionEngine {

// A comma-separated list: worth its first entry (0 when empty); its entries are
// the arguments of a function call or the results of a multi-valued formula.
class MultiParameterList : public IValue {
 public:
  explicit MultiParameterList(std::vector<IValuePtr> values) : m_Values(std::move(values)) {}

  const std::vector<IValuePtr>& Parameters() const { return m_Values; }
  bignum::BigInteger Value() const override { return m_Values.empty() ? bignum::BigInteger(0) : m_Values[0]->Value(); }
  std::string ToString() const override;

 private:
  std::vector<IValuePtr> m_Values;
};

}  // namespace ExpressionEngine
