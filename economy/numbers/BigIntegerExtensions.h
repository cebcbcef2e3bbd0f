#pragma once
// The framework's copy of the big-number helpers. It behaves as Extensions
// except for ToReadableString, which groups the digits in threes.
#include <string>
#include <string_view>
#include <vector>

#include "economy/numbers/Extensions.h"
#include "platform/bignum/BigInteger.h"
#include "platform/engine/core/StringFormat.h"

namespace GamesCore::Extensions {

class BigIntegerExtensions {
 public:
  template <class... Args>
  static bignum::BigInteger ParseExpression(std::string_view str, const Args&... param) {
    return ::Extensions::ParseExpression(str, param...);
  }
  static bignum::BigInteger MultiplyByDouble(const bignum::BigInteger& left, double right) {
    return ::Extensions::MultiplyByDouble(left, right);
  }
  static bignum::BigInteger Sqrt(const bignum::BigInteger& n) { return ::Extensions::Sqrt(n); }
  static bool IsSqrt(const bignum::BigInteger& n, const bignum::BigInteger& root) { return ::Extensions::IsSqrt(n, root); }

  // The plain digits with a space after them and before every third character
  // counted back from the end: 1234567 is "1 234 567 ".
  static std::string ToReadableString(const bignum::BigInteger& value);
};

}  // namespace GamesCore::Extensions
