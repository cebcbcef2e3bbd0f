/*
 * Turns decimal text into floats, doubles and 32-bit ints, accepting only text that is a number
 * from end to end. The parsers trim white space, handle the sign where std::from_chars would not,
 * and check that nothing is left over. The float parser walks the grammar itself while counting
 * digits, because those counts later tell an overflow from an underflow. Both int entry points
 * share one helper that returns a code, which only ParseInt32 turns into an exception.
 */
#include "platform/engine/core/NumberParsing.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/engine/core/Exceptions.h"

namespace engine {
namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

[[noreturn]] void ThrowFormat() { throw FormatException("Input string was not in a correct format."); }

}  // namespace

float ParseDecimalFloat(std::string_view value) {
  // Every comma becomes a point, so "1,5" reads as 1.5, while "1,234,5" ends up with two points
  // and is refused as left-over text.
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
  // from_chars takes no leading "+", so the sign is consumed here, the digits are parsed without
  // it and the result is negated at the end.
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
    // Growth stops once the exponent reaches 1000000000, so a long run of digits cannot overflow
    // the 64-bit value but is still consumed.
    for (; i < body.size() && body[i] >= '0' && body[i] <= '9'; ++i)
      if (exponent < 1000000000) exponent = exponent * 10 + (body[i] - '0');
    if (i == digitsStart) ThrowFormat();
    if (negativeExponent) exponent = -exponent;
  }
  if (i != body.size()) ThrowFormat();
  // Zero is settled before the range test below, which needs a non-zero digit to measure from;
  // "-0" keeps its sign.
  if (!nonZero) return negative ? -0.0f : 0.0f;

  float result = 0;
  const char* first = body.data() + mantissa;
  const auto parsed = std::from_chars(first, body.data() + body.size(), result, std::chars_format::general);
  // from_chars reports too large and too small alike. "1234e40" has its leading digit at 4 - 1 +
  // 40 = 43 and gives infinity; "0.001e-50" has it at -50 - 2 - 1 = -53 and gives 0.
  if (parsed.ec == std::errc::result_out_of_range) {
    // Beyond the float range: the decimal exponent of the leading digit decides.
    const int64_t leading = significantIntDigits > 0 ? significantIntDigits - 1 + exponent : exponent - fractionZeros - 1;
    result = leading > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
  } else if (parsed.ec != std::errc() || parsed.ptr != body.data() + body.size()) {
    ThrowFormat();
  }
  return negative ? -result : result;
}

std::string_view TrimWhiteSpace(std::string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  return text;
}

namespace {

// 0: parsed; 1: not an integer; 2: out of range.
int ParseInt32Into(std::string_view text, int& value) {
  value = 0;
  std::string_view body = TrimWhiteSpace(text);
  bool negative = false;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  if (body.empty() || body.front() < '0' || body.front() > '9') return 1;
  uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), magnitude);
  // Tested before the range, so overlong digits followed by a letter count as malformed, not as
  // out of range.
  if (end != body.data() + body.size()) return 1;
  // Negative numbers reach one further: "-2147483648" parses, "2147483648" is out of range. The
  // negation below is done in 64 bits because that magnitude does not fit an int.
  const uint64_t limit = negative ? uint64_t{2147483648u} : uint64_t{2147483647u};
  if (error == std::errc::result_out_of_range || magnitude > limit) return 2;
  if (error != std::errc()) return 1;
  value = negative ? static_cast<int>(-static_cast<int64_t>(magnitude)) : static_cast<int>(magnitude);
  return 0;
}

}  // namespace

bool TryParseInt32(std::string_view text, int& value) { return ParseInt32Into(text, value) == 0; }

int ParseInt32(std::string_view text) {
  int value = 0;
  switch (ParseInt32Into(text, value)) {
    case 0: return value;
    case 2: throw OverflowException("Value was either too large or too small for an Int32.");
    default: ThrowFormat();
  }
}

double ParseDecimalDouble(std::string_view text) {
  std::string_view body = TrimWhiteSpace(text);
  // from_chars reads a minus itself. Commas are not converted here, so "1,5" raises
  // FormatException.
  if (!body.empty() && body.front() == '+') body.remove_prefix(1);
  if (body.empty() || body.front() == '+') ThrowFormat();
  double value = 0;
  const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
  if ((error != std::errc() && error != std::errc::result_out_of_range) || end != body.data() + body.size())
    ThrowFormat();
  // Out of range, from_chars leaves the value alone: strtod gives the infinity or the 0.
  if (error == std::errc::result_out_of_range) return std::strtod(std::string(body).c_str(), nullptr);
  return value;
}

}  // namespace engine
