#pragma once
#include <optional>
#include <string>
#include <vector>

#include "economy/numbers/expression/ExpressionDelegate.h"
#include "economy/numbers/expression/IValue.h"

namespace ExpressionEngine {

// A registered function applied to its arguments' values, or a registered
// constant (no arguments: the function receives an empty array).
class CustomFunction : public IValue {
 public:
  CustomFunction(std::string name, ExpressionDelegate function, std::optional<std::vector<IValuePtr>> params)
      : m_Params(std::move(params)), m_Delegate(std::move(function)), m_Name(std::move(name)) {}

  bignum::BigInteger Value() const override;
  std::string ToString() const override;

 private:
  std::optional<std::vector<IValuePtr>> m_Params;
  ExpressionDelegate m_Delegate;
  std::string m_Name;
};

}  // namespace ExpressionEngine
