#include "platform/services/store/Decimal.h"

#include <cmath>
#include <cstdlib>

#include "platform/engine/core/Exceptions.h"

namespace engine {

bool Decimal::TryParse(std::string_view text, Decimal& value) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t unscaled = 0;
  int scale = 0;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return false;
    // Stops before the next digit could overflow: 922337203685477579 is the largest value that can
    // still take one. A 19th decimal is refused too.
    if (unscaled > (INT64_MAX - 9) / 10 || scale >= 18) return false;
    unscaled = unscaled * 10 + (c - '0');
    digits = true;
    if (point) ++scale;
  }
  // A lone sign or point fails here, while ".5" gives 5 with scale 1.
  if (!digits) return false;
  value = Decimal(negative ? -unscaled : unscaled, scale);
  return true;
}

Decimal Decimal::Parse(std::string_view text) {
  Decimal value;
  if (!TryParse(text, value)) throw FormatException("Input string was not in a correct format.");
  return value;
}

double Decimal::ToDouble() const { return static_cast<double>(unscaled_) / std::pow(10.0, scale_); }

std::string Decimal::ToString() const {
  std::string digits = std::to_string(unscaled_ < 0 ? -unscaled_ : unscaled_);
  if (scale_ > 0) {
    // Zeros make room for a digit before the point: 5 with scale 2 becomes "005", then "0.05".
    if (static_cast<int>(digits.size()) <= scale_) digits = std::string(scale_ + 1 - digits.size(), '0') + digits;
    const size_t point = digits.size() - static_cast<size_t>(scale_);
    digits = digits.substr(0, point) + "." + digits.substr(point);
  }
  return (unscaled_ < 0 ? "-" : "") + digits;
}

bool Decimal::operator==(const Decimal& other) const {
  int64_t a = unscaled_, b = other.unscaled_;
  int sa = scale_, sb = other.scale_;
  while (sa < sb) { a *= 10; ++sa; }
  while (sb < sa) { b *= 10; ++sb; }
  return a == b;
}

}  // namespace engine
