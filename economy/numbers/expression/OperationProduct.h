#pragma once
#include <string>
#include <vector>

#include "economy/numbers/expression/IValue.h"

namespace ExpressionEngine {

// The product of the entries, left to right; an empty product has no value
// (InvalidOperationException).
class OperationProduct : public IValue {
 public:
  explicit OperationProduct(std::vector<IValuePtr> values) : m_Values(std::move(values)) {}

  bignum::BigInteger Value() const override;
  std::string ToString() const override;

 private:
  std::vector<IValuePtr> m_Values;
};

}  // namespace ExpressionEngine
