#pragma once
// The big-number operations every part of the game uses on amounts: the short
// display form, configured formulas, fractional factors, square roots and
// decimal text read as a float.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/bignum/BigInteger.h"
#include "platform/engine/core/StringFormat.h"

class Extensions {
 public:
  // Tolerance of the suffix choice, compared in single precision.
  static constexpr float Error = 0.000001f;

  // Exponent of ten and its suffix, in ascending order: 1 "", 3 "K", 6 "M",
  // 9 "B", 12 "T", then "aa".."zz", "Aa".."Zz", "AA".."ZZ" and 249 "Inf".
  static const std::vector<std::pair<int, std::string>>& powNames();

  // Below 1000 the plain digits; above, "{0},{1} {2}": the whole part for the
  // largest suffix reached, the next digit (cut, never rounded), the suffix.
  // 12345 is "12,3 K".
  static std::string ToReadableString(const bignum::BigInteger& value);

  // The composite format `str` filled with the arguments, evaluated as a
  // formula. Errors reach the caller (ExpressionParser::ParseException, the
  // big-integer type's exceptions, engine::FormatException for the format).
  static bignum::BigInteger ParseExpression(std::string_view str, const std::vector<engine::FormatArg>& param);
  template <class... Args>
  static bignum::BigInteger ParseExpression(std::string_view str, const Args&... param) {
    return ParseExpression(str, std::vector<engine::FormatArg>{engine::FormatArg(param)...});
  }

  // left times right kept to four decimals: the factor x 10000 rounded half to
  // even, the product divided by 10000 toward zero. 1000 x 1.23456 is 1234.
  static bignum::BigInteger MultiplyByDouble(const bignum::BigInteger& left, double right);

  // The largest r with r x r <= n; 0 for 0. A negative n logs "Couldn't get
  // sqrt" and gives 1.
  static bignum::BigInteger Sqrt(const bignum::BigInteger& n);
  static bool IsSqrt(const bignum::BigInteger& n, const bignum::BigInteger& root);

  // Decimal text with "," or "." as the decimal point, culture-independent:
  // surrounding white space, a sign, a decimal point and an exponent are
  // accepted; anything else raises engine::FormatException.
  static float ToFloat(std::string_view value);
};
