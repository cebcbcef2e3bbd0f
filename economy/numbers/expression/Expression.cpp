/*
 * Evaluates a parsed formula and wraps it as delegates. A delegate looks up its names once, when
 * it is made; each call then writes the values into the shared parameters and walks the tree.
 * Copies share one State, so a value set through one copy or delegate stays set for the others,
 * and calls on the same formula must not overlap.
 */
#include "economy/numbers/expression/Expression.h"

#include <algorithm>

#include "economy/numbers/expression/ExpressionParser.h"
#include "economy/numbers/expression/MultiParameterList.h"
#include "platform/engine/core/Exceptions.h"

namespace ExpressionEngine {
namespace {

// A new Expression has no tree until SetExpressionTree gives it one, so reading it earlier ends
// here.
const IValue& Root(const IValuePtr& tree) {
  if (!tree) throw engine::NullReferenceException("Object reference not set to an instance of an object.");
  return *tree;
}

// Surplus values are ignored, and parameters without a value keep their last one: one value for
// two slots changes the first only.
void Assign(const BigIntegerArray& values, const Expression::ParameterSlots& parameters) {
  const size_t count = std::min(values.size(), parameters.size());
  for (size_t i = 0; i < count; ++i)
    if (parameters[i]) parameters[i]->SetValue(values[i]);
}

}  // namespace

Expression::Expression() : state_(std::make_shared<State>()) {}

bignum::BigInteger Expression::Value() const { return Root(state_->tree).Value(); }

std::optional<BigIntegerArray> Expression::MultiValue() const {
  // With no tree the cast gives null, so the result is nothing rather than an exception; an empty
  // list gives an empty array.
  const auto* list = dynamic_cast<const MultiParameterList*>(state_->tree.get());
  if (!list) return std::nullopt;
  BigIntegerArray values;
  values.reserve(list->Parameters().size());
  for (const IValuePtr& entry : list->Parameters()) values.push_back(entry->Value());
  return values;
}

std::string Expression::ToString() const { return Root(state_->tree).ToString(); }

Expression::ParameterSlots Expression::Slots(const std::vector<std::string>& names) const {
  ParameterSlots slots;
  slots.reserve(names.size());
  for (const std::string& name : names) {
    const auto found = state_->parameters.find(name);
    // The null keeps positions aligned: names a, b, c on the formula a+c still send the third
    // value to c.
    slots.push_back(found == state_->parameters.end() ? nullptr : found->second);
  }
  return slots;
}

ExpressionDelegate Expression::ToDelegate(const std::vector<std::string>& names) const {
  return [self = *this, slots = Slots(names)](const BigIntegerArray& values) { return self.Invoke(values, slots); };
}

MultiResultDelegate Expression::ToMultiResultDelegate(const std::vector<std::string>& names) const {
  return [self = *this, slots = Slots(names)](const BigIntegerArray& values) {
    return self.InvokeMultiResult(values, slots);
  };
}

bignum::BigInteger Expression::Invoke(const BigIntegerArray& values, const ParameterSlots& parameters) const {
  Assign(values, parameters);
  return Value();
}

std::optional<BigIntegerArray> Expression::InvokeMultiResult(const BigIntegerArray& values,
                                                             const ParameterSlots& parameters) const {
  Assign(values, parameters);
  return MultiValue();
}

Expression Expression::Parse(std::string_view text) { return ExpressionParser().EvaluateExpression(text); }

}  // namespace ExpressionEngine
