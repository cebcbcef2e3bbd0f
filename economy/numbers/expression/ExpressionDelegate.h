#pragma once
// The callable forms of a formula and of a registered function.
#include <functional>
#include <optional>
#include <vector>

#include "platform/bignum/BigInteger.h"

namespace ExpressionEngine {

using BigIntegerArray = std::vector<bignum::BigInteger>;

// Array of big integers to a big integer.
using ExpressionDelegate = std::function<bignum::BigInteger(const BigIntegerArray&)>;
// Array of big integers to an array of big integers; nothing when the formula
// is not a list.
using MultiResultDelegate = std::function<std::optional<BigIntegerArray>(const BigIntegerArray&)>;

}  // namespace ExpressionEngine
