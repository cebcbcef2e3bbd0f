/*
 * Implements the parts of BigInteger that the inline 64-bit paths in the header cannot finish,
 * using GMP. The same 16 bytes hold either a marked int64 or a GMP integer, and Access and View
 * let the code here work on both. A typical operation starts a GMP result with InitBig, reads its
 * operands through View, and ends with Normalize, which moves a result that fits back inline. That
 * last step is essential: IsZero, the range checks, comparison and Hash all rely on each value
 * having just one form.
 */
#include "platform/bignum/BigInteger.h"

#include <gmp.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <ostream>

#include "platform/engine/core/Exceptions.h"
#include "platform/engine/core/NumberParsing.h"

namespace bignum {

// A GMP integer is built directly in storage_, so the two sizes must match.
static_assert(sizeof(__mpz_struct) == 16, "the library's integer must fill the storage");
// The inline marker -1 occupies the bytes of this field, which GMP never makes negative; that is
// how IsSmall tells the two forms apart.
static_assert(offsetof(__mpz_struct, _mp_alloc) == 0, "the allocated size must come first");
// View puts a whole int64 magnitude into one limb, and int64 values are passed to GMP functions
// that take long.
static_assert(GMP_NUMB_BITS == 64 && sizeof(long) == 8, "64-bit limbs and longs expected");

// BigInteger befriends this struct alone, so the file-local helpers below reach its private
// storage through it.
struct Access {
  static mpz_ptr Z(BigInteger& v) { return reinterpret_cast<mpz_ptr>(v.storage_); }
  static mpz_srcptr Z(const BigInteger& v) { return reinterpret_cast<mpz_srcptr>(v.storage_); }
  static bool IsSmall(const BigInteger& v) { return v.IsSmall(); }
  static int64_t SmallValue(const BigInteger& v) { return v.SmallValue(); }
  static void SetSmall(BigInteger& v, int64_t value) { v.SetSmall(value); }
};

namespace {

mpz_ptr Z(BigInteger& v) { return Access::Z(v); }
mpz_srcptr Z(const BigInteger& v) { return Access::Z(v); }
bool IsSmall(const BigInteger& v) { return Access::IsSmall(v); }
int64_t SmallValue(const BigInteger& v) { return Access::SmallValue(v); }

// Subtracting in unsigned arithmetic also works for INT64_MIN, whose magnitude 2^63 has no int64
// form.
uint64_t Magnitude(int64_t value) {
  return value < 0 ? 0ULL - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// Any value read as the library's integer; inline values are viewed through a
// read-only integer on one local limb, without allocating.
class View {
 public:
  explicit View(const BigInteger& v) {
    if (IsSmall(v)) {
      const int64_t s = SmallValue(v);
      limb_ = Magnitude(s);
      // The last argument is the limb count carrying the sign: -1, 0 or 1. The result is
      // read-only, so a View may be an operand but not a destination.
      ptr_ = mpz_roinit_n(temp_, &limb_, s < 0 ? -1 : (s > 0 ? 1 : 0));
    } else {
      ptr_ = Z(v);
    }
  }
  // ptr_ may point into this object's own temp_ and limb_, so a copy would refer to the wrong
  // object.
  View(const View&) = delete;
  View& operator=(const View&) = delete;
  operator mpz_srcptr() const { return ptr_; }  // NOLINT

 private:
  mp_limb_t limb_ = 0;
  mpz_t temp_;
  mpz_srcptr ptr_;
};

// Turns an inline value into the library's form in place.
mpz_ptr Promote(BigInteger& v) {
  if (IsSmall(v)) {
    // The value must be read first, because the GMP integer is written over the same bytes.
    const long value = SmallValue(v);
    mpz_init_set_si(Z(v), value);
  }
  return Z(v);
}

// Restores the rule that values fitting 64 bits are inline.
inline __attribute__((always_inline)) void Normalize(BigInteger& v) {
  // More than one limb cannot fit, so the cheap size test comes first. One limb may still be too
  // large: 2^63 stays in GMP form, while -2^63 goes inline.
  if (IsSmall(v) || mpz_size(Z(v)) > 1 || !mpz_fits_slong_p(Z(v))) return;
  const long value = mpz_get_si(Z(v));
  // The limbs must be freed before SetSmall overwrites the pointer to them, or they would leak.
  mpz_clear(Z(v));
  Access::SetSmall(v, value);
}

// A fresh value in the library's form (zero, not yet normalized).
BigInteger& InitBig(BigInteger& v) {
  // Writes over the storage without releasing it, so the value passed in must be inline, as a
  // default-constructed one is.
  mpz_init(Z(v));
  return v;
}

[[noreturn]] void ThrowDivideByZero() { throw engine::DivideByZeroException("Attempted to divide by zero."); }

// A failed parse leaves zero, as the runtime's TryParse does.
bool Fail(BigInteger& result) {
  result = BigInteger();
  return false;
}


// The runtime's Math.Log(a, newBase).
double MathLog(double a, double newBase) {
  if (std::isnan(a)) return a;
  if (std::isnan(newBase)) return newBase;
  if (newBase == 1) return std::numeric_limits<double>::quiet_NaN();
  // With a equal to 1 these bases go on to the division, where log(1) = 0 over an infinity gives
  // zero.
  if (a != 1 && (newBase == 0 || newBase == std::numeric_limits<double>::infinity()))
    return std::numeric_limits<double>::quiet_NaN();
  return std::log(a) / std::log(newBase);
}

}  // namespace

// --- storage -----------------------------------------------------------------

void BigInteger::InitUnsigned(unsigned long long value) { mpz_init_set_ui(Z(*this), value); }
// Used on raw storage by the copy constructor, so nothing is released first; `other` must be in
// GMP form.
void BigInteger::InitCopy(const BigInteger& other) { mpz_init_set(Z(*this), Z(other)); }
void BigInteger::Release() { mpz_clear(Z(*this)); }
int BigInteger::BigSign() const { return mpz_sgn(Z(*this)); }

void BigInteger::AssignBig(const BigInteger& other) {
  // An inline value has no limbs for mpz_set to reuse, so its storage has to be initialised first.
  if (IsSmall()) mpz_init_set(Z(*this), Z(other));
  else mpz_set(Z(*this), Z(other));
}

BigInteger::BigInteger(double value) {
  if (std::isnan(value)) throw engine::OverflowException("The value is not a number.");
  if (std::isinf(value)) throw engine::OverflowException("BigInteger cannot represent infinity.");
  // The bound is 2^63, which a double holds exactly; below it the cast to int64 cannot overflow
  // and drops the fraction, so -2.9 becomes -2.
  if (std::fabs(value) < 9223372036854775808.0) {
    SetSmall(static_cast<int64_t>(value));
    return;
  }
  mpz_init_set_d(Z(*this), value);  // truncates
  Normalize(*this);                 // -2^63 fits inline
}

// --- parsing and text ----------------------------------------------------------

bool BigInteger::TryParse(std::string_view text, BigInteger& result) {
  text = engine::TrimWhiteSpace(text);
  size_t begin = 0, end = text.size();
  if (begin == end) return Fail(result);
  bool negative = false;
  if (text[begin] == '+' || text[begin] == '-') {
    negative = text[begin] == '-';
    ++begin;
  }
  if (begin == end) return Fail(result);
  for (size_t i = begin; i < end; ++i)
    if (text[i] < '0' || text[i] > '9') return Fail(result);
  // Eighteen digits reach at most 10^18 - 1, well inside int64, so neither the loop nor the
  // negation can overflow. Leading zeros count as digits, so a small number padded past 18 takes
  // the GMP path and Normalize brings it back inline.
  if (end - begin <= 18) {
    int64_t value = 0;
    for (size_t i = begin; i < end; ++i) value = value * 10 + (text[i] - '0');
    result = BigInteger(negative ? -value : value);
    return true;
  }
  // GMP needs a terminated string, which a string_view does not promise.
  const std::string digits(text.substr(begin, end - begin));
  BigInteger parsed;
  mpz_set_str(Z(InitBig(parsed)), digits.c_str(), 10);
  if (negative) mpz_neg(Z(parsed), Z(parsed));
  Normalize(parsed);
  result = std::move(parsed);
  return true;
}

BigInteger BigInteger::Parse(std::string_view text) {
  BigInteger result;
  if (!TryParse(text, result)) throw engine::FormatException("The value could not be parsed.");
  return result;
}

std::string BigInteger::ToString() const {
  if (IsSmall()) {
    // The longest int64 text, that of INT64_MIN, has 20 characters.
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, SmallValue());
    return std::string(buffer, r.ptr);
  }
  // The size estimate leaves out the sign and the terminator, hence the 2, and in base 10 it may
  // be one too high, so the text is cut to its real length afterwards.
  std::string text(mpz_sizeinbase(Z(*this), 10) + 2, '\0');
  mpz_get_str(text.data(), 10, Z(*this));
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}

std::ostream& operator<<(std::ostream& out, const BigInteger& value) { return out << value.ToString(); }

// --- arithmetic ----------------------------------------------------------------

BigInteger& BigInteger::AddAssignSlow(const BigInteger& other, bool subtract) {
  if (!IsSmall() && other.IsSmall()) {
    const int64_t v = other.SmallValue();
    // GMP's _ui calls take an unsigned operand, so the sign of v and the operation together choose
    // the call. Adding -5 subtracts 5, and subtracting -5 adds 5.
    if ((v >= 0) != subtract) mpz_add_ui(Z(*this), Z(*this), Magnitude(v));
    else mpz_sub_ui(Z(*this), Z(*this), Magnitude(v));
  } else if (!IsSmall()) {
    if (subtract) mpz_sub(Z(*this), Z(*this), Z(other));
    else mpz_add(Z(*this), Z(*this), Z(other));
  } else {
    const View b(other);  // taken first: `other` may be this value
    mpz_ptr z = Promote(*this);
    if (subtract) mpz_sub(z, z, b);
    else mpz_add(z, z, b);
  }
  // Results can shrink back into range: 2^63 minus 1 becomes inline again.
  Normalize(*this);
  return *this;
}

BigInteger& BigInteger::MulAssignSlow(const BigInteger& other) {
  if (!IsSmall() && other.IsSmall()) {
    mpz_mul_si(Z(*this), Z(*this), other.SmallValue());
  } else if (!IsSmall()) {
    mpz_mul(Z(*this), Z(*this), Z(other));
  } else {
    // As in AddAssignSlow, the view copies an inline `other` before Promote overwrites what may be
    // the same object.
    const View b(other);
    mpz_ptr z = Promote(*this);
    mpz_mul(z, z, b);
  }
  Normalize(*this);
  return *this;
}

BigInteger& BigInteger::DivAssignSlow(const BigInteger& other, bool remainder) {
  // GMP raises a fatal signal on a zero divisor, so it has to be caught here. With two inline
  // operands, the only other case that gets this far is INT64_MIN by -1, whose quotient 2^63 does
  // not fit int64.
  if (other.IsZero()) ThrowDivideByZero();
  const View b(other);
  mpz_ptr z = Promote(*this);
  if (remainder) mpz_tdiv_r(z, z, b);
  else mpz_tdiv_q(z, z, b);
  Normalize(*this);
  return *this;
}

BigInteger BigInteger::AddSlow(const BigInteger& a, const BigInteger& b, bool subtract) {
  BigInteger result;
  // The View temporaries live until the end of the full expression, so their limbs stay valid
  // throughout the call.
  if (subtract) mpz_sub(Z(InitBig(result)), View(a), View(b));
  else mpz_add(Z(InitBig(result)), View(a), View(b));
  Normalize(result);
  return result;
}

BigInteger BigInteger::MulSlow(const BigInteger& a, const BigInteger& b) {
  BigInteger result;
  mpz_mul(Z(InitBig(result)), View(a), View(b));
  Normalize(result);
  return result;
}

BigInteger BigInteger::DivSlow(const BigInteger& a, const BigInteger& b, bool remainder) {
  if (b.IsZero()) ThrowDivideByZero();
  BigInteger result;
  // The tdiv functions truncate toward zero, matching the inline path: -7 by 2 gives quotient -3
  // and remainder -1.
  if (remainder) mpz_tdiv_r(Z(InitBig(result)), View(a), View(b));
  else mpz_tdiv_q(Z(InitBig(result)), View(a), View(b));
  Normalize(result);
  return result;
}

BigInteger BigInteger::DivRem(const BigInteger& dividend, const BigInteger& divisor, BigInteger& remainder) {
  if (divisor.IsZero()) ThrowDivideByZero();
  if (SmallDivisible(dividend, divisor)) {
    // Both operands are copied before `remainder` is written, so it may be the same object as
    // either one. The GMP path keeps this by assigning it last.
    const int64_t a = dividend.SmallValue(), b = divisor.SmallValue();
    remainder = BigInteger(a % b);
    return BigInteger(a / b);
  }
  BigInteger quotient, rest;
  mpz_tdiv_qr(Z(InitBig(quotient)), Z(InitBig(rest)), View(dividend), View(divisor));
  Normalize(quotient);
  Normalize(rest);
  remainder = std::move(rest);
  return quotient;
}

BigInteger BigInteger::operator-() const {
  // Negating INT64_MIN would overflow, so it takes the GMP path and becomes 2^63.
  if (IsSmall() && SmallValue() != INT64_MIN) return BigInteger(-SmallValue());
  BigInteger result;
  mpz_neg(Z(InitBig(result)), View(*this));
  Normalize(result);
  return result;
}

BigInteger BigInteger::Abs(const BigInteger& value) { return value.Sign() < 0 ? -value : value; }

BigInteger BigInteger::Pow(const BigInteger& value, int exponent) {
  if (exponent < 0)
    throw engine::ArgumentOutOfRangeException("The number must be greater than or equal to zero. (Parameter 'exponent')");
  if (value.IsSmall()) {
    // Square and multiply while the result stays inline.
    int64_t base = value.SmallValue(), result = 1;
    bool overflow = false;
    // For 3^5 the result goes 3, 3, 243 while the base goes 3, 9, 81. An exponent of 0 skips the
    // loop and gives 1.
    for (unsigned e = static_cast<unsigned>(exponent); e != 0 && !overflow;) {
      if (e & 1) overflow = __builtin_mul_overflow(result, base, &result);
      e >>= 1;
      // Squaring is skipped after the last bit, since an overflow in a base that is no longer
      // needed would reject a result that fits.
      if (e != 0 && !overflow) overflow = __builtin_mul_overflow(base, base, &base);
    }
    if (!overflow) return BigInteger(result);
  }
  BigInteger result;
  // Starts again from `value`, as the partial products are useless after an overflow.
  mpz_pow_ui(Z(InitBig(result)), View(value), static_cast<unsigned long>(exponent));
  Normalize(result);
  return result;
}

BigInteger BigInteger::operator<<(int shift) const {
  if (shift < 0) return *this >> -shift;
  // The bound on shift keeps 62 - shift from going negative. 5 << 3 passes the test and gives 40.
  // The test is stricter than int64 needs: 1 << 62 goes through GMP and Normalize returns it
  // inline.
  if (IsSmall() && shift < 63) {
    const int64_t v = SmallValue();
    // Inline when no significant bit is shifted out of the 63 value bits.
    if (v == 0 || (Magnitude(v) >> (62 - shift)) == 0) return BigInteger(v * (int64_t{1} << shift));
  }
  BigInteger result;
  mpz_mul_2exp(Z(InitBig(result)), View(*this), static_cast<mp_bitcnt_t>(shift));
  Normalize(result);
  return result;
}

BigInteger BigInteger::operator>>(int shift) const {
  if (shift < 0) return *this << -shift;
  if (IsSmall()) {
    const int64_t v = SmallValue();
    // C++ leaves shifts of 64 or more undefined, so their limit is given directly: -1 for
    // negatives, 0 otherwise. Smaller shifts round down, so -5 >> 1 is -3.
    return BigInteger(shift >= 64 ? (v < 0 ? -1 : 0) : (v >> shift));
  }
  BigInteger result;
  // The fdiv form rounds down as well, so both forms agree on negative values.
  mpz_fdiv_q_2exp(Z(InitBig(result)), Z(*this), static_cast<mp_bitcnt_t>(shift));
  Normalize(result);
  return result;
}

int BigInteger::CompareBig(const BigInteger& a, const BigInteger& b) {
  // An inline value lies between every negative and every positive big one.
  if (a.IsSmall()) return -b.BigSign();
  if (b.IsSmall()) return a.BigSign();
  // mpz_cmp promises only the sign of its result, which is reduced here to -1, 0 or 1.
  const int c = mpz_cmp(Z(a), Z(b));
  return (c > 0) - (c < 0);
}

// --- queries and conversions -----------------------------------------------------

bool BigInteger::IsEven() const { return IsSmall() ? (SmallValue() & 1) == 0 : mpz_even_p(Z(*this)) != 0; }

size_t BigInteger::BitLength() const {
  // Works on the magnitude, so -8 has 4 bits, the same as 8.
  if (IsSmall()) return static_cast<size_t>(std::bit_width(Magnitude(SmallValue())));
  return mpz_sizeinbase(Z(*this), 2);
}

int32_t BigInteger::ToInt32() const {
  if (!FitsInt32()) throw engine::OverflowException("Value was either too large or too small for an Int32.");
  return static_cast<int32_t>(SmallValue());
}

int64_t BigInteger::ToInt64() const {
  // A value is inline exactly when it fits 64 signed bits, so the form alone decides.
  if (!IsSmall()) throw engine::OverflowException("Value was either too large or too small for an Int64.");
  return SmallValue();
}

uint64_t BigInteger::ToUInt64() const {
  if (Sign() < 0 || BitLength() > 64) throw engine::OverflowException("Value was either too large or too small for a UInt64.");
  if (IsSmall()) return static_cast<uint64_t>(SmallValue());
  // Values from 2^63 to 2^64 - 1 are in GMP form but occupy a single limb.
  return mpz_getlimbn(Z(*this), 0);
}

double BigInteger::ToDouble() const {
  if (IsSmall()) {
    const int64_t v = SmallValue();
    uint64_t magnitude = Magnitude(v);
    const int bits = std::bit_width(magnitude);
    // Clearing the low bits makes the cast below exact, where it would otherwise round to nearest.
    // 2^54 - 1 has 54 bits and becomes 2^54 - 2, not 2^54.
    if (bits > 53) magnitude &= ~((uint64_t{1} << (bits - 53)) - 1);  // cut toward zero
    const double d = static_cast<double>(magnitude);
    return v < 0 ? -d : d;
  }
  // More than 1024 bits means at least 2^1024, beyond the largest finite double.
  if (BitLength() > 1024) return Sign() < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  return mpz_get_d(Z(*this));  // truncates, as the runtime does
}

float BigInteger::ToFloat() const { return static_cast<float>(ToDouble()); }

double BigInteger::Log(const BigInteger& value) { return Log(value, 2.718281828459045); }
double BigInteger::Log10(const BigInteger& value) { return Log(value, 10.0); }

double BigInteger::Log(const BigInteger& value, double base) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const int sign = value.Sign();
  if (sign < 0 || base == 1.0) return nan;
  // Settled here because the scaling by the base at the end has no use for an infinite one.
  if (base == std::numeric_limits<double>::infinity()) return value.IsOne() ? 0.0 : nan;
  if (base == 0.0 && !value.IsOne()) return nan;
  // Zero ends here too: its logarithm is -infinity, which a base above 1 leaves unchanged.
  if (value.FitsInt32()) return MathLog(static_cast<double>(value.SmallValue()), base);

  // The runtime's 32-bit words of the magnitude: the top three give x, the
  // leading 64 bits, and b counts all bits.
  const uint64_t small = value.IsSmall() ? Magnitude(value.SmallValue()) : 0;
  // Word i is the low or high half of limb i / 2. An inline value has one limb, seen as words 0
  // and 1.
  auto word = [&](size_t i) -> uint64_t {
    const uint64_t limb = value.IsSmall() ? (i < 2 ? small : 0) : mpz_getlimbn(Z(value), static_cast<mp_size_t>(i / 2));
    return (limb >> (32 * (i % 2))) & 0xFFFFFFFFu;
  };
  const size_t words = (value.BitLength() + 31) / 32;
  const uint64_t h = word(words - 1);
  const uint64_t m = words > 1 ? word(words - 2) : 0;
  const uint64_t l = words > 2 ? word(words - 3) : 0;
  // The top word is not zero, so c lies between 0 and 31 and the shifts below stay within 64 bits.
  const int c = std::countl_zero(static_cast<uint32_t>(h));
  const int64_t b = static_cast<int64_t>(words) * 32 - c;
  // Lines the three words up so that the highest set bit lands on bit 63; the pieces do not
  // overlap.
  const uint64_t x = (h << (32 + c)) | (m << c) | (l >> (32 - c));
  // The value is about x * 2^(b - 64), so its logarithm is that of x plus (b - 64) / log2(base).
  // For 2^32 in base 2, b is 33 and x is 2^63, giving 63 - 31 = 32.
  return MathLog(static_cast<double>(x), base) + static_cast<double>(b - 64) / MathLog(base, 2);
}

// --- the runtime's representation --------------------------------------------------

BigInteger::Representation BigInteger::ToRepresentation() const {
  Representation r;
  if (FitsInt32() && SmallValue() != INT32_MIN) {
    r.sign = static_cast<int32_t>(SmallValue());
    return r;
  }
  r.sign = Sign();
  if (IsSmall()) {
    const uint64_t magnitude = Magnitude(SmallValue());
    r.bits.push_back(static_cast<uint32_t>(magnitude));
    // A zero high word is left out, so 2^31 yields one word while 2^32 + 5 yields 5 and then 1.
    if (magnitude >> 32) r.bits.push_back(static_cast<uint32_t>(magnitude >> 32));
    return r;
  }
  size_t count = 0;
  r.bits.resize((BitLength() + 31) / 32);
  // The -1 asks for the least significant word first and the following 0 for native byte order.
  // The vector is sized beforehand because GMP writes straight into it.
  mpz_export(r.bits.data(), &count, -1, sizeof(uint32_t), 0, 0, Z(*this));
  r.bits.resize(count);
  return r;
}

BigInteger BigInteger::FromRepresentation(int32_t sign, const std::vector<uint32_t>& bits) {
  if (bits.empty()) return BigInteger(sign);
  BigInteger result;
  mpz_import(Z(InitBig(result)), bits.size(), -1, sizeof(uint32_t), 0, 0, bits.data());
  // Once there are words, only whether `sign` is negative matters, not its size.
  if (sign < 0) mpz_neg(Z(result), Z(result));
  // Superfluous zero words may leave a small number in GMP form, which has to go back inline to
  // compare equal to its usual form.
  Normalize(result);
  return result;
}

// Hashing the two forms differently is sound because equal values share the same form.
size_t BigInteger::Hash() const {
  if (IsSmall()) {
    uint64_t h = static_cast<uint64_t>(SmallValue()) * 0x9E3779B97F4A7C15ULL;
    return static_cast<size_t>(h ^ (h >> 32));
  }
  // The sign goes in first, since the limbs hold only the magnitude and a value and its negative
  // would otherwise collide.
  size_t h = static_cast<size_t>(Sign() + 1);
  const mpz_srcptr z = Z(*this);
  const size_t n = mpz_size(z);
  for (size_t i = 0; i < n; ++i) h = (h * 1099511628211ULL) ^ mpz_getlimbn(z, static_cast<mp_size_t>(i));
  return h;
}

}  // namespace bignum
