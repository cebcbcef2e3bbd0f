#include "platform/bignum/BigInteger.h"

#include <gmp.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <ostream>

#include "platform/engine/core/Exceptions.h"

namespace bignum {

static_assert(sizeof(__mpz_struct) <= 16, "mpz_t must fit the opaque storage");

struct Access {
  static mpz_ptr Z(BigInteger& v) { return reinterpret_cast<mpz_ptr>(v.storage_); }
  static mpz_srcptr Z(const BigInteger& v) { return reinterpret_cast<mpz_srcptr>(v.storage_); }
};

namespace {

mpz_ptr Z(BigInteger& v) { return Access::Z(v); }
mpz_srcptr Z(const BigInteger& v) { return Access::Z(v); }

void SetInt64(mpz_ptr z, long long value) {
  if (value >= std::numeric_limits<long>::min() && value <= std::numeric_limits<long>::max()) {
    mpz_set_si(z, static_cast<long>(value));
    return;
  }
  const bool negative = value < 0;
  unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                          : static_cast<unsigned long long>(value);
  mpz_import(z, 1, 1, sizeof magnitude, 0, 0, &magnitude);
  if (negative) mpz_neg(z, z);
}

void SetUInt64(mpz_ptr z, unsigned long long value) {
  if (value <= std::numeric_limits<unsigned long>::max()) {
    mpz_set_ui(z, static_cast<unsigned long>(value));
    return;
  }
  mpz_import(z, 1, 1, sizeof value, 0, 0, &value);
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

BigInteger::BigInteger() { mpz_init(Z(*this)); }
BigInteger::BigInteger(int value) { mpz_init_set_si(Z(*this), value); }
BigInteger::BigInteger(long value) { mpz_init_set_si(Z(*this), value); }
BigInteger::BigInteger(long long value) { mpz_init(Z(*this)); SetInt64(Z(*this), value); }
BigInteger::BigInteger(unsigned value) { mpz_init_set_ui(Z(*this), value); }
BigInteger::BigInteger(unsigned long value) { mpz_init_set_ui(Z(*this), value); }
BigInteger::BigInteger(unsigned long long value) { mpz_init(Z(*this)); SetUInt64(Z(*this), value); }

BigInteger::BigInteger(double value) {
  if (!std::isfinite(value)) throw engine::OverflowException("Value was either too large or too small for a BigInteger.");
  mpz_init_set_d(Z(*this), value);
}

BigInteger::BigInteger(const BigInteger& other) { mpz_init_set(Z(*this), Z(other)); }
BigInteger::BigInteger(BigInteger&& other) noexcept {
  mpz_init(Z(*this));
  mpz_swap(Z(*this), Z(other));
}
BigInteger& BigInteger::operator=(const BigInteger& other) {
  if (this != &other) mpz_set(Z(*this), Z(other));
  return *this;
}
BigInteger& BigInteger::operator=(BigInteger&& other) noexcept {
  if (this != &other) mpz_swap(Z(*this), Z(other));
  return *this;
}
BigInteger::~BigInteger() { mpz_clear(Z(*this)); }

bool BigInteger::TryParse(std::string_view text, BigInteger& result) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  if (begin == end) return false;
  bool negative = false;
  if (text[begin] == '+' || text[begin] == '-') {
    negative = text[begin] == '-';
    ++begin;
  }
  if (begin == end) return false;
  for (size_t i = begin; i < end; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  const std::string digits(text.substr(begin, end - begin));
  if (mpz_set_str(Z(result), digits.c_str(), 10) != 0) return false;
  if (negative) mpz_neg(Z(result), Z(result));
  return true;
}

BigInteger BigInteger::Parse(std::string_view text) {
  BigInteger result;
  if (!TryParse(text, result)) throw engine::FormatException("The value could not be parsed.");
  return result;
}

BigInteger BigInteger::Pow(const BigInteger& value, int exponent) {
  if (exponent < 0) throw engine::ArgumentOutOfRangeException("The number must be greater than or equal to zero. (Parameter 'exponent')");
  BigInteger result;
  mpz_pow_ui(Z(result), Z(value), static_cast<unsigned long>(exponent));
  return result;
}

BigInteger BigInteger::Abs(const BigInteger& value) {
  BigInteger result;
  mpz_abs(Z(result), Z(value));
  return result;
}

BigInteger BigInteger::DivRem(const BigInteger& dividend, const BigInteger& divisor, BigInteger& remainder) {
  if (divisor.IsZero()) throw engine::DivideByZeroException("Attempted to divide by zero.");
  BigInteger quotient;
  mpz_tdiv_qr(Z(quotient), Z(remainder), Z(dividend), Z(divisor));
  return quotient;
}

double BigInteger::Log(const BigInteger& value) {
  const int sign = value.Sign();
  if (sign < 0) return std::numeric_limits<double>::quiet_NaN();
  if (sign == 0) return -std::numeric_limits<double>::infinity();
  const size_t bits = mpz_sizeinbase(Z(value), 2);
  if (bits <= 64) return std::log(mpz_get_d(Z(value)));
  // The leading 64 bits as a double, scaled back by the dropped bits.
  BigInteger top;
  const size_t dropped = bits - 64;
  mpz_tdiv_q_2exp(Z(top), Z(value), dropped);
  const double leading = mpz_get_d(Z(top));
  return std::log(leading) + static_cast<double>(dropped) * std::log(2.0);
}

double BigInteger::Log(const BigInteger& value, double base) { return Log(value) / std::log(base); }
double BigInteger::Log10(const BigInteger& value) { return Log(value, 10.0); }

int BigInteger::Sign() const { return mpz_sgn(Z(*this)); }
bool BigInteger::IsOne() const { return mpz_cmp_ui(Z(*this), 1) == 0; }
bool BigInteger::IsEven() const { return mpz_even_p(Z(*this)) != 0; }
size_t BigInteger::BitLength() const { return IsZero() ? 0 : mpz_sizeinbase(Z(*this), 2); }

bool BigInteger::FitsInt32() const {
  return mpz_cmp_si(Z(*this), std::numeric_limits<int32_t>::min()) >= 0 &&
         mpz_cmp_si(Z(*this), std::numeric_limits<int32_t>::max()) <= 0;
}
bool BigInteger::FitsInt64() const {
  static const BigInteger kMin(std::numeric_limits<long long>::min());
  static const BigInteger kMax(std::numeric_limits<long long>::max());
  return Compare(*this, kMin) >= 0 && Compare(*this, kMax) <= 0;
}

int32_t BigInteger::ToInt32() const {
  if (!FitsInt32()) throw engine::OverflowException("Value was either too large or too small for an Int32.");
  return static_cast<int32_t>(mpz_get_si(Z(*this)));
}

int64_t BigInteger::ToInt64() const {
  if (!FitsInt64()) throw engine::OverflowException("Value was either too large or too small for an Int64.");
  if (mpz_fits_slong_p(Z(*this))) return mpz_get_si(Z(*this));
  unsigned long long magnitude = 0;
  mpz_export(&magnitude, nullptr, 1, sizeof magnitude, 0, 0, Z(*this));
  return Sign() < 0 ? static_cast<int64_t>(0ULL - magnitude) : static_cast<int64_t>(magnitude);
}

uint64_t BigInteger::ToUInt64() const {
  if (Sign() < 0 || BitLength() > 64) throw engine::OverflowException("Value was either too large or too small for a UInt64.");
  unsigned long long magnitude = 0;
  mpz_export(&magnitude, nullptr, 1, sizeof magnitude, 0, 0, Z(*this));
  return magnitude;
}

double BigInteger::ToDouble() const {
  const size_t bits = BitLength();
  if (bits > 1024) return Sign() < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  if (bits <= 53) return mpz_get_d(Z(*this));
  // Round to nearest like the runtime rather than truncating: keep 64 bits and
  // let the conversion from the wider value round.
  BigInteger top;
  const size_t dropped = bits - 64;
  mpz_tdiv_q_2exp(Z(top), Z(*this), dropped);
  mpz_abs(Z(top), Z(top));
  unsigned long long leading = 0;
  mpz_export(&leading, nullptr, 1, sizeof leading, 0, 0, Z(top));
  // Sticky bit so that halfway cases round correctly.
  if (mpz_scan1(Z(*this), 0) < dropped) leading |= 1;
  const double result = std::ldexp(static_cast<double>(leading), static_cast<int>(dropped));
  return Sign() < 0 ? -result : result;
}

float BigInteger::ToFloat() const { return static_cast<float>(ToDouble()); }

std::string BigInteger::ToString() const {
  std::string text(mpz_sizeinbase(Z(*this), 10) + 2, '\0');
  mpz_get_str(text.data(), 10, Z(*this));
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}

BigInteger::Representation BigInteger::ToRepresentation() const {
  Representation r;
  if (FitsInt32() && mpz_cmp_si(Z(*this), std::numeric_limits<int32_t>::min()) != 0) {
    r.sign = static_cast<int32_t>(mpz_get_si(Z(*this)));
    return r;
  }
  r.sign = Sign();
  size_t count = 0;
  r.bits.resize((BitLength() + 31) / 32);
  mpz_export(r.bits.data(), &count, -1, sizeof(uint32_t), 0, 0, Z(*this));
  r.bits.resize(count);
  return r;
}

BigInteger BigInteger::FromRepresentation(int32_t sign, const std::vector<uint32_t>& bits) {
  BigInteger result;
  if (bits.empty()) {
    mpz_set_si(Z(result), sign);
    return result;
  }
  mpz_import(Z(result), bits.size(), -1, sizeof(uint32_t), 0, 0, bits.data());
  if (sign < 0) mpz_neg(Z(result), Z(result));
  return result;
}

BigInteger BigInteger::operator-() const {
  BigInteger result;
  mpz_neg(Z(result), Z(*this));
  return result;
}

BigInteger& BigInteger::operator+=(const BigInteger& other) { mpz_add(Z(*this), Z(*this), Z(other)); return *this; }
BigInteger& BigInteger::operator-=(const BigInteger& other) { mpz_sub(Z(*this), Z(*this), Z(other)); return *this; }
BigInteger& BigInteger::operator*=(const BigInteger& other) { mpz_mul(Z(*this), Z(*this), Z(other)); return *this; }

BigInteger& BigInteger::operator/=(const BigInteger& other) {
  if (other.IsZero()) throw engine::DivideByZeroException("Attempted to divide by zero.");
  mpz_tdiv_q(Z(*this), Z(*this), Z(other));
  return *this;
}

BigInteger& BigInteger::operator%=(const BigInteger& other) {
  if (other.IsZero()) throw engine::DivideByZeroException("Attempted to divide by zero.");
  mpz_tdiv_r(Z(*this), Z(*this), Z(other));
  return *this;
}

BigInteger& BigInteger::operator++() { mpz_add_ui(Z(*this), Z(*this), 1); return *this; }
BigInteger& BigInteger::operator--() { mpz_sub_ui(Z(*this), Z(*this), 1); return *this; }

BigInteger BigInteger::operator<<(int shift) const {
  if (shift < 0) return *this >> -shift;
  BigInteger result;
  mpz_mul_2exp(Z(result), Z(*this), static_cast<mp_bitcnt_t>(shift));
  return result;
}

BigInteger BigInteger::operator>>(int shift) const {
  if (shift < 0) return *this << -shift;
  BigInteger result;
  mpz_fdiv_q_2exp(Z(result), Z(*this), static_cast<mp_bitcnt_t>(shift));  // arithmetic shift
  return result;
}

int BigInteger::Compare(const BigInteger& a, const BigInteger& b) {
  const int c = mpz_cmp(Z(a), Z(b));
  return (c > 0) - (c < 0);
}

size_t BigInteger::Hash() const {
  size_t h = static_cast<size_t>(Sign() + 1);
  const mpz_srcptr z = Z(*this);
  const size_t n = mpz_size(z);
  for (size_t i = 0; i < n; ++i) h = h * 1099511628211ULL ^ mpz_getlimbn(z, i);
  return h;
}

std::ostream& operator<<(std::ostream& out, const BigInteger& value) { return out << value.ToString(); }

}  // namespace bignum
