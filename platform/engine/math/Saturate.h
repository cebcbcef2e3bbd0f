/*
 * Checks the range before the cast, because casting an out-of-range floating-point value is
 * undefined behaviour. Integer sources are compared as long long, and that branch accepts signed
 * types only.
 */
#pragma once
// Number conversions that stop at the target type's bounds instead of
// overflowing: NaN becomes 0.
#include <cmath>
#include <limits>
#include <type_traits>

namespace engine {

template <class Int, class From>
Int Saturate(From value) {
  static_assert(std::is_integral_v<Int>);
  if constexpr (std::is_floating_point_v<From>) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<From>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    // The comparison includes equality because the bound may round up: the 32-bit maximum
    // 2147483647 becomes 2147483648 as a float, which would not fit.
    if (value >= static_cast<From>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    // In-range fractions are cut toward zero: -2.7 gives -2.
    return static_cast<Int>(value);
  } else {
    static_assert(std::is_signed_v<From> && std::is_signed_v<Int>);
    const long long wide = value;
    if (wide < static_cast<long long>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    if (wide > static_cast<long long>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
  }
}

}  // namespace engine
