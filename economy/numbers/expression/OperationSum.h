#pragma once
#include <string>
#include <vector>

#include "economy/numbers/expression/IValue.h"

namespace ExpressionEngine {

// 0 plus every entry, in order. Nested sums are merged into this one.
class OperationSum : public IValue {
 public:
  explicit OperationSum(std::vector<IValuePtr> values);

  bignum::BigInteger Value() const override;
  std::string ToString() const override;

 private:
  std::vector<IValuePtr> m_Values;
};

}  // namespace ExpressionEngine
