#pragma once
#include <string>

#include "economy/numbers/expression/IValue.h"

namespace ExpressionEngine {

// A literal; also the storage of a parameter.
class Number : public IValue {
 public:
  explicit Number(bignum::BigInteger value) : m_Value(std::move(value)) {}

  bignum::BigInteger Value() const override { return m_Value; }
  void SetValue(bignum::BigInteger value) { m_Value = std::move(value); }
  std::string ToString() const override { return m_Value.ToString(); }

 protected:
  bignum::BigInteger m_Value;
};

}  // namespace ExpressionEngine
