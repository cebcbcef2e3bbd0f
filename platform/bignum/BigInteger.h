#pragma once
// An arbitrary-precision signed integer with the semantics of the runtime the
// game was written for: division truncates toward zero, the remainder takes the
// dividend's sign, conversions to machine integers check their range.
//
// Values that fit 64 bits are kept inline and computed without the big-number
// library, so everyday amounts never allocate; larger values live in the
// library's integer. A value is inline exactly when it fits 64 bits.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace bignum {

class BigInteger {
 public:
  BigInteger() noexcept { SetSmall(0); }
  BigInteger(int value) noexcept { SetSmall(value); }  // NOLINT: implicit like the runtime's conversions
  BigInteger(long value) noexcept { SetSmall(value); }  // NOLINT
  BigInteger(long long value) noexcept { SetSmall(value); }  // NOLINT
  BigInteger(unsigned value) noexcept { SetSmall(value); }  // NOLINT
  BigInteger(unsigned long value) : BigInteger(static_cast<unsigned long long>(value)) {}  // NOLINT
  BigInteger(unsigned long long value) {  // NOLINT
    if (value <= static_cast<unsigned long long>(INT64_MAX)) SetSmall(static_cast<int64_t>(value));
    else InitUnsigned(value);
  }
  // Truncates toward zero; NaN and infinities raise OverflowException.
  explicit BigInteger(double value);

  BigInteger(const BigInteger& other) {
    if (other.IsSmall()) std::memcpy(storage_, other.storage_, sizeof storage_);
    else InitCopy(other);
  }
  BigInteger(BigInteger&& other) noexcept {
    std::memcpy(storage_, other.storage_, sizeof storage_);
    other.SetSmall(0);
  }
  BigInteger& operator=(const BigInteger& other) {
    if (other.IsSmall()) {
      if (!IsSmall()) Release();
      std::memcpy(storage_, other.storage_, sizeof storage_);
    } else if (this != &other) {
      AssignBig(other);
    }
    return *this;
  }
  BigInteger& operator=(BigInteger&& other) noexcept {
    if (this != &other) {
      if (!IsSmall()) Release();
      std::memcpy(storage_, other.storage_, sizeof storage_);
      other.SetSmall(0);
    }
    return *this;
  }
  ~BigInteger() {
    if (!IsSmall()) Release();
  }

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
  // Natural, base-10 and arbitrary-base logarithms as the runtime computes them:
  // values in the int32 range directly, larger ones from their leading 64 bits
  // (so Log10(1000) is a hair below 3). Zero gives -infinity, negatives NaN.
  static double Log(const BigInteger& value);
  static double Log(const BigInteger& value, double base);
  static double Log10(const BigInteger& value);

  int Sign() const {
    if (IsSmall()) return (SmallValue() > 0) - (SmallValue() < 0);
    return BigSign();
  }
  bool IsZero() const { return IsSmall() && SmallValue() == 0; }
  bool IsOne() const { return IsSmall() && SmallValue() == 1; }
  bool IsEven() const;
  // Number of bits of the magnitude (0 for zero).
  size_t BitLength() const;

  // Range-checked conversions; out of range raises OverflowException.
  int32_t ToInt32() const;
  int64_t ToInt64() const;
  uint64_t ToUInt64() const;
  bool FitsInt32() const { return IsSmall() && SmallValue() >= INT32_MIN && SmallValue() <= INT32_MAX; }
  bool FitsInt64() const { return IsSmall(); }
  // As the runtime converts: the magnitude cut to 53 significant bits (toward
  // zero), +-infinity from 2^1024 on.
  double ToDouble() const;
  float ToFloat() const;  // through ToDouble, as the runtime does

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

  BigInteger& operator+=(const BigInteger& other) {
    int64_t r;
    if (IsSmall() && other.IsSmall() && !__builtin_add_overflow(SmallValue(), other.SmallValue(), &r)) {
      SetSmall(r);
      return *this;
    }
    return AddAssignSlow(other, false);
  }
  BigInteger& operator-=(const BigInteger& other) {
    int64_t r;
    if (IsSmall() && other.IsSmall() && !__builtin_sub_overflow(SmallValue(), other.SmallValue(), &r)) {
      SetSmall(r);
      return *this;
    }
    return AddAssignSlow(other, true);
  }
  BigInteger& operator*=(const BigInteger& other) {
    int64_t r;
    if (IsSmall() && other.IsSmall() && !__builtin_mul_overflow(SmallValue(), other.SmallValue(), &r)) {
      SetSmall(r);
      return *this;
    }
    return MulAssignSlow(other);
  }
  BigInteger& operator/=(const BigInteger& other) {  // DivideByZeroException on zero
    if (SmallDivisible(*this, other)) {
      SetSmall(SmallValue() / other.SmallValue());
      return *this;
    }
    return DivAssignSlow(other, false);
  }
  BigInteger& operator%=(const BigInteger& other) {
    if (SmallDivisible(*this, other)) {
      SetSmall(SmallValue() % other.SmallValue());
      return *this;
    }
    return DivAssignSlow(other, true);
  }
  BigInteger& operator++() { return *this += 1; }
  BigInteger& operator--() { return *this -= 1; }
  BigInteger operator<<(int shift) const;
  BigInteger operator>>(int shift) const;  // arithmetic: rounds toward negative infinity

  friend BigInteger operator+(const BigInteger& a, const BigInteger& b) {
    int64_t r;
    if (a.IsSmall() && b.IsSmall() && !__builtin_add_overflow(a.SmallValue(), b.SmallValue(), &r)) return BigInteger(r);
    return AddSlow(a, b, false);
  }
  friend BigInteger operator-(const BigInteger& a, const BigInteger& b) {
    int64_t r;
    if (a.IsSmall() && b.IsSmall() && !__builtin_sub_overflow(a.SmallValue(), b.SmallValue(), &r)) return BigInteger(r);
    return AddSlow(a, b, true);
  }
  friend BigInteger operator*(const BigInteger& a, const BigInteger& b) {
    int64_t r;
    if (a.IsSmall() && b.IsSmall() && !__builtin_mul_overflow(a.SmallValue(), b.SmallValue(), &r)) return BigInteger(r);
    return MulSlow(a, b);
  }
  friend BigInteger operator/(const BigInteger& a, const BigInteger& b) {
    if (SmallDivisible(a, b)) return BigInteger(a.SmallValue() / b.SmallValue());
    return DivSlow(a, b, false);
  }
  friend BigInteger operator%(const BigInteger& a, const BigInteger& b) {
    if (SmallDivisible(a, b)) return BigInteger(a.SmallValue() % b.SmallValue());
    return DivSlow(a, b, true);
  }
  // A temporary on the left lends its storage to the result.
  friend BigInteger operator+(BigInteger&& a, const BigInteger& b) { return std::move(a += b); }
  friend BigInteger operator-(BigInteger&& a, const BigInteger& b) { return std::move(a -= b); }
  friend BigInteger operator*(BigInteger&& a, const BigInteger& b) { return std::move(a *= b); }

  friend bool operator==(const BigInteger& a, const BigInteger& b) {
    if (a.IsSmall() || b.IsSmall()) return a.IsSmall() && b.IsSmall() && a.SmallValue() == b.SmallValue();
    return CompareBig(a, b) == 0;
  }
  friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
    return Compare(a, b) <=> 0;
  }
  // -1, 0 or 1.
  static int Compare(const BigInteger& a, const BigInteger& b) {
    if (a.IsSmall() && b.IsSmall()) return (a.SmallValue() > b.SmallValue()) - (a.SmallValue() < b.SmallValue());
    return CompareBig(a, b);
  }

  size_t Hash() const;

 private:
  friend struct Access;

  // Inline form: the marker in the first four bytes and the value in the last
  // eight. Otherwise the bytes hold the big-number library's integer, whose
  // first field (its allocated size) is never negative.
  static constexpr int32_t kSmallMarker = -1;

  bool IsSmall() const {
    int32_t marker;
    std::memcpy(&marker, storage_, sizeof marker);
    return marker == kSmallMarker;
  }
  int64_t SmallValue() const {
    int64_t value;
    std::memcpy(&value, storage_ + 8, sizeof value);
    return value;
  }
  void SetSmall(int64_t value) {
    const int32_t marker[2] = {kSmallMarker, 0};
    std::memcpy(storage_, marker, sizeof marker);
    std::memcpy(storage_ + 8, &value, sizeof value);
  }
  static bool SmallDivisible(const BigInteger& a, const BigInteger& b) {
    return a.IsSmall() && b.IsSmall() && b.SmallValue() != 0 && !(a.SmallValue() == INT64_MIN && b.SmallValue() == -1);
  }

  void InitUnsigned(unsigned long long value);
  void InitCopy(const BigInteger& other);
  void AssignBig(const BigInteger& other);
  void Release();
  int BigSign() const;
  BigInteger& AddAssignSlow(const BigInteger& other, bool subtract);
  BigInteger& MulAssignSlow(const BigInteger& other);
  BigInteger& DivAssignSlow(const BigInteger& other, bool remainder);
  static BigInteger AddSlow(const BigInteger& a, const BigInteger& b, bool subtract);
  static BigInteger MulSlow(const BigInteger& a, const BigInteger& b);
  static BigInteger DivSlow(const BigInteger& a, const BigInteger& b, bool remainder);
  static int CompareBig(const BigInteger& a, const BigInteger& b);

  alignas(8) unsigned char storage_[16];
};

std::ostream& operator<<(std::ostream& out, const BigInteger& value);

}  // namespace bignum

template <>
struct std::hash<bignum::BigInteger> {
  size_t operator()(const bignum::BigInteger& value) const { return value.Hash(); }
};
