#pragma once
// A parsed formula: its tree and one shared Parameter per identifier. Copies of
// an Expression share the same formula, as references do; delegates made from
// it keep the formula alive.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/numbers/expression/ExpressionDelegate.h"
#include "economy/numbers/expression/IValue.h"
#include "economy/numbers/expression/Parameter.h"

namespace ExpressionEngine {

class Expression : public IValue {
 public:
  using ParameterMap = std::map<std::string, std::shared_ptr<Parameter>, std::less<>>;
  using ParameterSlots = std::vector<std::shared_ptr<Parameter>>;  // null: an empty slot

  Expression();

  // Every identifier of the formula by name.
  ParameterMap& Parameters() const { return state_->parameters; }
  const IValuePtr& ExpressionTree() const { return state_->tree; }
  void SetExpressionTree(IValuePtr tree) { state_->tree = std::move(tree); }

  // Walks the tree on every read, with the parameters' current values.
  bignum::BigInteger Value() const override;
  // The entries' values when the root is a list, else nothing.
  std::optional<BigIntegerArray> MultiValue() const;
  std::string ToString() const override;

  // Slot i is the parameter named names[i], or empty when the formula has no
  // such identifier. Calling the delegate assigns value i to slot i (for i
  // below both lengths, skipping empty slots) and returns Value / MultiValue.
  ExpressionDelegate ToDelegate(const std::vector<std::string>& names) const;
  MultiResultDelegate ToMultiResultDelegate(const std::vector<std::string>& names) const;
  bignum::BigInteger Invoke(const BigIntegerArray& values, const ParameterSlots& parameters) const;
  std::optional<BigIntegerArray> InvokeMultiResult(const BigIntegerArray& values, const ParameterSlots& parameters) const;

  // ExpressionParser::EvaluateExpression on a new parser.
  static Expression Parse(std::string_view text);

 private:
  struct State {
    ParameterMap parameters;
    IValuePtr tree;
  };

  ParameterSlots Slots(const std::vector<std::string>& names) const;

  std::shared_ptr<State> state_;
};

}  // namespace ExpressionEngine
