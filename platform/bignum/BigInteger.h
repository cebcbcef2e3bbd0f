#pragma once
// An arbitrary-precision signed integer with the semantics of the runtime the
// game was written for: division truncates toward zero, the remainder takes the
// dividend's sign, conversions to machine integers check their range.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bignum {

class BigInteger {
 public:
  BigInteger();
  BigInteger(int value);  // NOLINT: implicit like the runtime's conversions
  BigInteger(long value);  // NOLINT
  BigInteger(long long value);  // NOLINT
  BigInteger(unsigned value);  // NOLINT
  BigInteger(unsigned long value);  // NOLINT
  BigInteger(unsigned long long value);  // NOLINT
  // Truncates toward zero; NaN and infinities raise OverflowException.
  explicit BigInteger(double value);
  BigInteger(const BigInteger& other);
  BigInteger(BigInteger&& other) noexcept;
  BigInteger& operator=(const BigInteger& other);
  BigInteger& operator=(BigInteger&& other) noexcept;
  ~BigInteger();

  // Decimal integer text: optional surrounding white space, an optional sign,
  // digits. Anything else raises FormatException.
  static BigInteger Parse(std::string_view text);
  static bool TryParse(std::string_view text, BigInteger& result);

  static BigInteger Zero() { return BigInteger(); }
  static BigInteger One() { return BigInteger(1); }
  static BigInteger MinusOne() { return BigInteger(-1); }
  // Negative exponents raise ArgumentOutOfRangeException.
  static BigInteger Pow(const BigInteger& value, int exponent);
  static BigInteger Abs(const BigInteger& value);
  static BigInteger Min(const BigInteger& a, const BigInteger& b) { return a < b ? a : b; }
  static BigInteger Max(const BigInteger& a, const BigInteger& b) { return a < b ? b : a; }
  static BigInteger DivRem(const BigInteger& dividend, const BigInteger& divisor, BigInteger& remainder);
  // Natural, base-10 and arbitrary-base logarithms as the runtime computes them
  // (from the leading 64 bits); zero gives -infinity, negatives NaN.
  static double Log(const BigInteger& value);
  static double Log(const BigInteger& value, double base);
  static double Log10(const BigInteger& value);

  int Sign() const;
  bool IsZero() const { return Sign() == 0; }
  bool IsOne() const;
  bool IsEven() const;
  // Number of bits of the magnitude (0 for zero).
  size_t BitLength() const;

  // Range-checked conversions; out of range raises OverflowException.
  int32_t ToInt32() const;
  int64_t ToInt64() const;
  uint64_t ToUInt64() const;
  bool FitsInt32() const;
  bool FitsInt64() const;
  double ToDouble() const;  // +-infinity beyond the double range
  float ToFloat() const;

  std::string ToString() const;

  // The runtime's own representation: a 32-bit sign field and, for values
  // outside the int32 range (or int.MinValue), the little-endian 32-bit words
  // of the magnitude with the sign field +1 or -1.
  struct Representation {
    int32_t sign = 0;
    std::vector<uint32_t> bits;  // empty: the value is `sign` itself
  };
  Representation ToRepresentation() const;
  // Accepts the runtime's form; also tolerates superfluous leading zero words.
  static BigInteger FromRepresentation(int32_t sign, const std::vector<uint32_t>& bits);

  BigInteger operator-() const;
  BigInteger operator+() const { return *this; }
  BigInteger& operator+=(const BigInteger& other);
  BigInteger& operator-=(const BigInteger& other);
  BigInteger& operator*=(const BigInteger& other);
  BigInteger& operator/=(const BigInteger& other);  // DivideByZeroException on zero
  BigInteger& operator%=(const BigInteger& other);
  BigInteger& operator++();
  BigInteger& operator--();
  BigInteger operator<<(int shift) const;
  BigInteger operator>>(int shift) const;

  friend BigInteger operator+(BigInteger a, const BigInteger& b) { return a += b; }
  friend BigInteger operator-(BigInteger a, const BigInteger& b) { return a -= b; }
  friend BigInteger operator*(BigInteger a, const BigInteger& b) { return a *= b; }
  friend BigInteger operator/(BigInteger a, const BigInteger& b) { return a /= b; }
  friend BigInteger operator%(BigInteger a, const BigInteger& b) { return a %= b; }

  friend bool operator==(const BigInteger& a, const BigInteger& b) { return Compare(a, b) == 0; }
  friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
    return Compare(a, b) <=> 0;
  }
  static int Compare(const BigInteger& a, const BigInteger& b);

  size_t Hash() const;

 private:
  // Storage of the big-number library's integer, kept opaque here so that its
  // header stays inside this folder.
  alignas(8) unsigned char storage_[16];
  friend struct Access;
};

std::ostream& operator<<(std::ostream& out, const BigInteger& value);

}  // namespace bignum

template <>
struct std::hash<bignum::BigInteger> {
  size_t operator()(const bignum::BigInteger& value) const { return value.Hash(); }
};
