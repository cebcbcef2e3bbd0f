#include "economy/numbers/Extensions.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "economy/numbers/expression/ExpressionParser.h"
#include "platform/engine/core/Exceptions.h"
#include "platform/engine/core/Log.h"

namespace {

using bignum::BigInteger;

std::vector<std::pair<int, std::string>> BuildPowNames() {
  std::vector<std::pair<int, std::string>> names = {{1, ""}, {3, "K"}, {6, "M"}, {9, "B"}, {12, "T"}};
  int exponent = 12;
  for (char c = 'a'; c <= 'z'; ++c) names.emplace_back(exponent += 3, std::string{c, c});
  for (char c = 'A'; c <= 'Z'; ++c) names.emplace_back(exponent += 3, std::string{c, static_cast<char>(c - 'A' + 'a')});
  for (char c = 'A'; c <= 'Z'; ++c) names.emplace_back(exponent += 3, std::string{c, c});
  names.emplace_back(exponent + 3, "Inf");
  return names;
}

// Float to integer without undefined behaviour: NaN is 0, out-of-range values
// stop at the type's bounds.
template <class Int>
Int Saturate(double value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  if (value >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

[[noreturn]] void ThrowFormat() { throw engine::FormatException("Input string was not in a correct format."); }

}  // namespace

const std::vector<std::pair<int, std::string>>& Extensions::powNames() {
  static const std::vector<std::pair<int, std::string>> names = BuildPowNames();
  return names;
}

std::string Extensions::ToReadableString(const BigInteger& value) {
  if (value < 1000) return value.ToString();

  const double logarithm = BigInteger::Log10(value);
  int exponent = 0;
  const std::pair<int, std::string>* suffix = nullptr;
  for (const auto& entry : powNames()) {
    const int k = entry.first;
    if (!(logarithm > k || std::fabs(static_cast<float>(logarithm) - static_cast<float>(k)) < Error)) break;
    exponent = k;
    suffix = &entry;
  }

  // value / 10^e drops the last e digits of the text; the digit shown is the
  // one at the position of the quotient's length.
  const std::string digits = value.ToString();
  const size_t length = digits.size();
  const size_t e = static_cast<size_t>(exponent);
  const std::string quotient = length > e ? digits.substr(0, length - e) : "0";
  const char digit = quotient.size() < length ? digits[quotient.size()] : '0';
  return quotient + "," + digit + " " + suffix->second;
}

BigInteger Extensions::ParseExpression(std::string_view str, const std::vector<engine::FormatArg>& param) {
  const std::string formula = engine::FormatComposite(str, param);
  return ExpressionEngine::ExpressionParser().EvaluateExpression(formula).Value();
}

BigInteger Extensions::MultiplyByDouble(const BigInteger& left, double right) {
  const int64_t factor = Saturate<int64_t>(std::nearbyint(right * 10000));
  return left * factor / 10000;
}

bool Extensions::IsSqrt(const BigInteger& n, const BigInteger& root) {
  const BigInteger next = root + 1;
  return root * root <= n && n < next * next;
}

BigInteger Extensions::Sqrt(const BigInteger& n) {
  if (n.IsZero()) return 0;
  if (n.Sign() < 0) {
    engine::Log::Error("Couldn't get sqrt");
    return 1;
  }
  const int bits = Saturate<int>(std::ceil(BigInteger::Log(n, 2)));
  BigInteger root = BigInteger(1) << (bits / 2);
  while (!IsSqrt(n, root)) root = (root + n / root) / 2;
  return root;
}

float Extensions::ToFloat(std::string_view value) {
  std::string text(value);
  for (char& c : text)
    if (c == ',') c = '.';

  size_t begin = 0, end = text.size();
  while (begin < end && IsWhite(text[begin])) ++begin;
  while (end > begin && IsWhite(text[end - 1])) --end;
  const std::string_view body = std::string_view(text).substr(begin, end - begin);
  if (body == "NaN") return std::numeric_limits<float>::quiet_NaN();
  if (body == "Infinity") return std::numeric_limits<float>::infinity();
  if (body == "-Infinity") return -std::numeric_limits<float>::infinity();

  // [sign] digits [. digits] [(e|E) [sign] digits], at least one mantissa digit.
  size_t i = 0;
  bool negative = false;
  if (i < body.size() && (body[i] == '+' || body[i] == '-')) negative = body[i++] == '-';
  const size_t mantissa = i;
  size_t intDigits = 0, fracDigits = 0;
  int64_t significantIntDigits = 0;  // integer digits from the first non-zero one on
  int64_t fractionZeros = 0;         // zeros after the point before the first non-zero digit
  bool nonZero = false;
  for (; i < body.size() && body[i] >= '0' && body[i] <= '9'; ++i) {
    ++intDigits;
    nonZero = nonZero || body[i] != '0';
    if (nonZero) ++significantIntDigits;
  }
  if (i < body.size() && body[i] == '.') {
    for (++i; i < body.size() && body[i] >= '0' && body[i] <= '9'; ++i) {
      ++fracDigits;
      if (!nonZero && body[i] == '0') ++fractionZeros;
      nonZero = nonZero || body[i] != '0';
    }
  }
  if (intDigits + fracDigits == 0) ThrowFormat();
  int64_t exponent = 0;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) negativeExponent = body[i++] == '-';
    const size_t digitsStart = i;
    for (; i < body.size() && body[i] >= '0' && body[i] <= '9'; ++i)
      if (exponent < 1000000000) exponent = exponent * 10 + (body[i] - '0');
    if (i == digitsStart) ThrowFormat();
    if (negativeExponent) exponent = -exponent;
  }
  if (i != body.size()) ThrowFormat();
  if (!nonZero) return negative ? -0.0f : 0.0f;

  float result = 0;
  const char* first = body.data() + mantissa;
  const auto parsed = std::from_chars(first, body.data() + body.size(), result, std::chars_format::general);
  if (parsed.ec == std::errc::result_out_of_range) {
    // Beyond the float range: the decimal exponent of the leading digit decides.
    const int64_t leading = significantIntDigits > 0 ? significantIntDigits - 1 + exponent : exponent - fractionZeros - 1;
    result = leading > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
  } else if (parsed.ec != std::errc() || parsed.ptr != body.data() + body.size()) {
    ThrowFormat();
  }
  return negative ? -result : result;
}
