#pragma once
// A decimal number as prices are written: digits and a scale, so "4.99"
// stays 4.99 and "10.00" keeps its two decimals. Its text is the invariant
// culture's ("4.99").
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Decimal {
 public:
  Decimal() = default;
  Decimal(int64_t unscaled, int scale) : unscaled_(unscaled), scale_(scale) {}

  // "-12.345"; anything else raises FormatException.
  static Decimal Parse(std::string_view text);
  static bool TryParse(std::string_view text, Decimal& value);

  int64_t unscaled() const { return unscaled_; }
  int scale() const { return scale_; }
  double ToDouble() const;
  float ToFloat() const { return static_cast<float>(ToDouble()); }
  std::string ToString() const;

  bool operator==(const Decimal& other) const;

 private:
  int64_t unscaled_ = 0;
  int scale_ = 0;
};

}  // namespace engine
