/*
 * Supplies the number arithmetic and text shared by prices, balances and rewards. Formulas are
 * filled in and evaluated to big integers, fractional factors are applied as ten-thousandths, and
 * roots are whole numbers rounded down. Display text is cut from the decimal digits, with the
 * logarithm used only to choose the suffix.
 */
#include "economy/numbers/Extensions.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "economy/numbers/expression/ExpressionParser.h"
#include "platform/engine/core/Exceptions.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/NumberParsing.h"
#include "platform/engine/math/Saturate.h"

namespace {

using bignum::BigInteger;

// Exponents must rise from entry to entry, because ToReadableString stops at the first one too
// large. The letters run from "aa" at 15 to "zz" at 90, "Aa" at 93 to "Zz" at 168 and "AA" at 171
// to "ZZ" at 246, with "Inf" at 249.
std::vector<std::pair<int, std::string>> BuildPowNames() {
  std::vector<std::pair<int, std::string>> names = {{1, ""}, {3, "K"}, {6, "M"}, {9, "B"}, {12, "T"}};
  int exponent = 12;
  for (char c = 'a'; c <= 'z'; ++c) names.emplace_back(exponent += 3, std::string{c, c});
  for (char c = 'A'; c <= 'Z'; ++c) names.emplace_back(exponent += 3, std::string{c, static_cast<char>(c - 'A' + 'a')});
  for (char c = 'A'; c <= 'Z'; ++c) names.emplace_back(exponent += 3, std::string{c, c});
  names.emplace_back(exponent + 3, "Inf");
  return names;
}




}  // namespace

const std::vector<std::pair<int, std::string>>& Extensions::powNames() {
  static const std::vector<std::pair<int, std::string>> names = BuildPowNames();
  return names;
}

std::string Extensions::ToReadableString(const BigInteger& value) {
  // Returning small and negative values here means the logarithm is taken of a positive number and
  // at least one entry matches, so suffix is not null below.
  if (value < 1000) return value.ToString();

  const double logarithm = BigInteger::Log10(value);
  int exponent = 0;
  const std::pair<int, std::string>* suffix = nullptr;
  for (const auto& entry : powNames()) {
    const int k = entry.first;
    // The tolerance accepts a logarithm that comes out a hair below a whole number, as can happen
    // for exact powers such as 1000.
    if (!(logarithm > k || std::fabs(static_cast<float>(logarithm) - static_cast<float>(k)) < Error)) break;
    exponent = k;
    suffix = &entry;
  }

  // value / 10^e drops the last e digits of the text; the digit shown is the
  // one at the position of the quotient's length.
  const std::string digits = value.ToString();
  const size_t length = digits.size();
  const size_t e = static_cast<size_t>(exponent);
  // For 12345 the exponent is 3, the quotient "12" and the next digit 3, giving "12,3 K". The "0"
  // covers a value just under a power that the tolerance has matched to it.
  const std::string quotient = length > e ? digits.substr(0, length - e) : "0";
  const char digit = quotient.size() < length ? digits[quotient.size()] : '0';
  return quotient + "," + digit + " " + suffix->second;
}

BigInteger Extensions::ParseExpression(std::string_view str, const std::vector<engine::FormatArg>& param) {
  const std::string formula = engine::FormatComposite(str, param);
  return ExpressionEngine::ExpressionParser().EvaluateExpression(formula).Value();
}

BigInteger Extensions::MultiplyByDouble(const BigInteger& left, double right) {
  // The rounded factor is an integer-valued double (m * 2^e), converted
  // exactly however large; not a number multiplies by 0, and a factor past the
  // double range (a price at a level no player reaches) by the largest double.
  double rounded = std::nearbyint(right * 10000);
  if (std::isnan(rounded)) return BigInteger();
  if (std::isinf(rounded)) rounded = std::copysign(std::numeric_limits<double>::max(), rounded);
  const BigInteger factor(rounded);
  // Multiplies before dividing to keep precision, then drops the fraction: 7 times 0.5 is 7 * 5000
  // / 10000 = 3. A factor that rounds to no ten-thousandths, such as 0.00004, gives 0.
  return left * factor / 10000;
}

bool Extensions::IsSqrt(const BigInteger& n, const BigInteger& root) {
  const BigInteger next = root + 1;
  return root * root <= n && n < next * next;
}

BigInteger Extensions::Sqrt(const BigInteger& n) {
  // Zero has no logarithm to start from, so it is answered before the estimate.
  if (n.IsZero()) return 0;
  if (n.Sign() < 0) {
    engine::Log::Error("Couldn't get sqrt");
    return 1;
  }
  const int bits = engine::Saturate<int>(std::ceil(BigInteger::Log(n, 2)));
  // Newton's method from a power of two near the root: 1000 has 10 bits, so it starts at 32, and
  // (32 + 31) / 2 gives 31, accepted since 961 <= 1000 < 1024. The steps can swing between the
  // root and one above it, so the loop tests for the root itself rather than for a value that
  // stops changing.
  BigInteger root = BigInteger(1) << (bits / 2);
  while (!IsSqrt(n, root)) root = (root + n / root) / 2;
  return root;
}

float Extensions::ToFloat(std::string_view value) { return engine::ParseDecimalFloat(value); }
