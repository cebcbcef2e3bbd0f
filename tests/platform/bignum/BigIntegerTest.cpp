/*
 * Checks BigInteger arithmetic, parsing, conversions, logarithms, shifts and hashing, with most
 * values chosen around the edges of 64-bit integers. The core test runs pairs of operands through
 * each operator and compares the results with the compiler's own 128-bit integers. Beyond that
 * range, the tests use known decimal texts, powers of two or exact double values. A thread through
 * the whole set is that a value must look, compare and hash the same, whether it was always small
 * or came back from a larger intermediate result.
 */
#include "platform/bignum/BigInteger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/engine/core/Exceptions.h"

namespace {

using bignum::BigInteger;
using Int128 = __int128;

// Writes a 128-bit integer in decimal, since std::to_string has no overload for it. Digits come
// out lowest first and are put in at the front.
std::string Text(Int128 value) {
  if (value == 0) return "0";
  const bool negative = value < 0;
  // Negates in unsigned arithmetic, because the most negative value has no positive counterpart in
  // the signed type.
  unsigned __int128 magnitude = negative ? 0 - static_cast<unsigned __int128>(value) : static_cast<unsigned __int128>(value);
  std::string digits;
  while (magnitude != 0) {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
    magnitude /= 10;
  }
  return negative ? "-" + digits : digits;
}

// Goes through text so that one path serves values of more than 64 bits as well. It leans on
// Parse, which has its own test with literal strings.
BigInteger Big(Int128 value) { return BigInteger::Parse(Text(value)); }
// Reaches exponents such as 1024, far beyond what Int128 can hold.
BigInteger PowerOfTwo(int exponent) { return BigInteger(1) << exponent; }

// Kept in 128 bits so that kInt64Min - 1 and kInt64Max + 1 can be written without overflow.
constexpr Int128 kInt64Min = std::numeric_limits<int64_t>::min();
constexpr Int128 kInt64Max = std::numeric_limits<int64_t>::max();
constexpr Int128 kTwo64 = static_cast<Int128>(1) << 64;

// Operands on both sides of the inline/library boundary.
const std::vector<Int128>& Operands() {
  // Built on the first call and then reused: both nested loops walk the same vector.
  static const std::vector<Int128> values = [] {
    std::vector<Int128> v = {0, 1, 2, 3, 7, 10, 1000, 123456789, INT32_MAX, static_cast<Int128>(INT32_MAX) + 1,
                             static_cast<Int128>(1) << 40, 999999999999999999, kInt64Max - 1, kInt64Max,
                             kInt64Max + 1, kInt64Max + 2, kTwo64 - 1, kTwo64, kTwo64 + 1,
                             static_cast<Int128>(12157665459056928801ULL) * 3,  // 3^41
                             static_cast<Int128>(1) << 100};
    // Taken before the loop, as push_back changes the size. The loop begins at 1 so that zero is
    // not added again as its own negative.
    const size_t positives = v.size();
    for (size_t i = 1; i < positives; ++i) v.push_back(-v[i]);
    v.push_back(kInt64Min);
    v.push_back(kInt64Min - 1);
    return v;
  }();
  return values;
}

// The same value whichever way it was reached: text, equality and hash.
void ExpectSame(const BigInteger& actual, Int128 expected) {
  // A fresh parse is the yardstick. A result that shrank back into 64 bits but kept its large form
  // could print correctly and still fail on equality or hash.
  const BigInteger parsed = Big(expected);
  EXPECT_EQ(actual.ToString(), Text(expected));
  EXPECT_EQ(actual, parsed);
  EXPECT_EQ(actual.Hash(), parsed.Hash());
}

TEST(BigIntegerTest, ArithmeticAgreesWithWideIntegersAcrossTheInlineBoundary) {
  for (Int128 a : Operands()) {
    for (Int128 b : Operands()) {
      SCOPED_TRACE(Text(a) + " and " + Text(b));
      const BigInteger x = Big(a), y = Big(b);
      ExpectSame(-x, -a);
      Int128 expected;
      // The builtin returns true when even 128 bits cannot hold the result, as for 2^100 * 2^100.
      // Such pairs are skipped for that operator, having no expected value to compare with.
      if (!__builtin_add_overflow(a, b, &expected)) {
        ExpectSame(x + y, expected);
        BigInteger sum = x;
        sum += y;
        ExpectSame(sum, expected);
        // Here the left operand is a temporary, which would select an overload taking an rvalue.
        ExpectSame(BigInteger(x) + y, expected);
      }
      if (!__builtin_sub_overflow(a, b, &expected)) {
        ExpectSame(x - y, expected);
        BigInteger difference = x;
        difference -= y;
        ExpectSame(difference, expected);
      }
      if (!__builtin_mul_overflow(a, b, &expected)) {
        ExpectSame(x * y, expected);
        BigInteger product = x;
        product *= y;
        ExpectSame(product, expected);
      }
      // Division needs no overflow check: the operands stay far from the lowest 128-bit value, the
      // one that fails when divided by -1.
      if (b != 0) {
        // Truncation toward zero, remainder with the dividend's sign.
        ExpectSame(x / y, a / b);
        ExpectSame(x % y, a % b);
        BigInteger quotient = x, rest;
        quotient /= y;
        ExpectSame(quotient, a / b);
        BigInteger remainder = x;
        remainder %= y;
        ExpectSame(remainder, a % b);
        // Returns the quotient and writes the remainder to its third argument.
        ExpectSame(BigInteger::DivRem(x, y, rest), a / b);
        ExpectSame(rest, a % b);
      }
      // The right side is exactly -1, 0 or 1, so Compare has to return these values and not just a
      // number of the right sign.
      EXPECT_EQ(BigInteger::Compare(x, y), (a > b) - (a < b));
      EXPECT_EQ(x == y, a == b);
      EXPECT_EQ(x < y, a < b);
      EXPECT_EQ(x >= y, a >= b);
    }
  }
}

TEST(BigIntegerTest, DivisionTruncatesTowardZero) {
  struct Case {
    int dividend, divisor, quotient, remainder;
  };
  // -7 / 2 gives -3 with remainder -1, because -3 * 2 - 1 = -7. Rounding down would give -4 and 1.
  for (const Case& c : std::vector<Case>{{7, 2, 3, 1}, {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1}, {1, 3, 0, 1}}) {
    EXPECT_EQ(BigInteger(c.dividend) / c.divisor, c.quotient);
    EXPECT_EQ(BigInteger(c.dividend) % c.divisor, c.remainder);
  }
  // The one quotient of two 64-bit integers that does not fit: 2^63 is one above the maximum, so
  // the result must move to the large form.
  EXPECT_EQ(Big(kInt64Min) / -1, Big(kInt64Max + 1));
  EXPECT_EQ(Big(kInt64Min) % -1, 0);
}

TEST(BigIntegerTest, DivisionByZeroRaises) {
  // Zero, a small and a large dividend, so that neither form gets past the check; 0 / 0 raises as
  // well.
  for (const BigInteger& dividend : {BigInteger(0), BigInteger(5), PowerOfTwo(90)}) {
    BigInteger rest;
    EXPECT_THROW(dividend / 0, engine::DivideByZeroException);
    EXPECT_THROW(dividend % 0, engine::DivideByZeroException);
    EXPECT_THROW(BigInteger::DivRem(dividend, 0, rest), engine::DivideByZeroException);
    // The loop variable is const, and the compound operators need something they may change.
    BigInteger copy = dividend;
    EXPECT_THROW(copy /= 0, engine::DivideByZeroException);
    EXPECT_THROW(copy %= 0, engine::DivideByZeroException);
  }
}

TEST(BigIntegerTest, ParsesDecimalIntegerText) {
  struct Case {
    const char* text;
    const char* value;
  };
  // Outer whitespace, a sign and leading zeros are accepted, and "-0" loses its sign. The 18 nines
  // still fit 64 bits, the 19-digit texts lie on both sides of the limit, and the long run of
  // zeros before 42 must not make it count as a large number.
  for (const Case& c : std::vector<Case>{{"0", "0"},
                                         {"-0", "0"},
                                         {"  +42 ", "42"},
                                         {"\t-17\r\n", "-17"},
                                         {"000123", "123"},
                                         {"999999999999999999", "999999999999999999"},
                                         {"9223372036854775807", "9223372036854775807"},
                                         {"9223372036854775808", "9223372036854775808"},
                                         {"-9223372036854775808", "-9223372036854775808"},
                                         {"-9223372036854775809", "-9223372036854775809"},
                                         {"00000000000000000000000000042", "42"},
                                         {"123456789012345678901234567890123456789012345678901234567890",
                                          "123456789012345678901234567890123456789012345678901234567890"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(BigInteger::Parse(c.text).ToString(), c.value);
  }
}

TEST(BigIntegerTest, RejectsMalformedText) {
  // Only ASCII digits count: the last text is a full-width one. Fractions, exponents, hex
  // prefixes, doubled signs and inner spaces are refused as well.
  for (const char* text : {"", "   ", "+", "-", "1.5", "1e3", "1 000", "0x10", "--1", "+-1", "12a", "- 1", "１"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(BigInteger::Parse(text), engine::FormatException);
    // Starts at 99 to show that a failed TryParse sets the result to 0 and does not leave it
    // alone.
    BigInteger result = 99;
    EXPECT_FALSE(BigInteger::TryParse(text, result));
    EXPECT_EQ(result, 0);
  }
}

TEST(BigIntegerTest, PowUsesAThirtyTwoBitExponent) {
  struct Case {
    BigInteger base;
    int exponent;
    const char* value;
  };
  // Any base to the power 0 gives 1, zero included. (-2)^63 is the lowest 64-bit value and still
  // fits, while 2^63 with the same exponent does not.
  for (const Case& c : std::vector<Case>{{2, 10, "1024"},
                                         {-3, 3, "-27"},
                                         {0, 0, "1"},
                                         {0, 5, "0"},
                                         {7, 0, "1"},
                                         {-1, 1000001, "-1"},
                                         {-2, 63, "-9223372036854775808"},
                                         {2, 63, "9223372036854775808"},
                                         {10, 20, "100000000000000000000"},
                                         {115, 10, "404555773570791015625"},
                                         {PowerOfTwo(64), 2, "340282366920938463463374607431768211456"}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(BigInteger::Pow(c.base, c.exponent).ToString(), c.value);
  }
  // A negative exponent would ask for a fraction, so it is rejected, not cut to 0.
  EXPECT_THROW(BigInteger::Pow(2, -1), engine::ArgumentOutOfRangeException);
}

TEST(BigIntegerTest, LogarithmsFollowTheRuntime) {
  // Values in the int32 range: Math.Log(v) / Math.Log(base), so an exact power
  // of ten may come out a hair below the integer.
  EXPECT_EQ(BigInteger::Log10(1000), std::log(1000.0) / std::log(10.0));
  // The quotient is 2.9999999999999996 in double, so code that cuts the result to an integer gets
  // 2 for 1000.
  EXPECT_LT(BigInteger::Log10(1000), 3.0);
  EXPECT_EQ(BigInteger::Log(1), 0.0);
  EXPECT_EQ(BigInteger::Log10(0), -std::numeric_limits<double>::infinity());
  // Negative values give NaN without an exception, in the small form here and in the large form
  // below.
  EXPECT_TRUE(std::isnan(BigInteger::Log10(-1)));
  EXPECT_TRUE(std::isnan(BigInteger::Log(PowerOfTwo(80) * -1)));
  EXPECT_NEAR(BigInteger::Log10(999999), 5.9999995657, 1e-9);

  // Larger values: the leading 64 bits x and the bit count b give
  // log(x) / log(base) + (b - 64) / log2(base).
  const double log2of10 = std::log(10.0) / std::log(2.0);
  // 2^40 has 41 bits. Moved up to fill 64 it reads 2^63, and the term (41 - 64) = -23 takes the
  // shift back. The comparison is exact, so the order of the floating-point steps matters.
  EXPECT_EQ(BigInteger::Log10(PowerOfTwo(40)), std::log(std::ldexp(1.0, 63)) / std::log(10.0) + (41 - 64) / log2of10);
  // 10^20 has 67 bits, so its leading 64 are 10^20 / 2^3 = 12500000000000000000, and three bits
  // are added back.
  EXPECT_EQ(BigInteger::Log10(BigInteger::Pow(10, 20)),
            std::log(12500000000000000000.0) / std::log(10.0) + (67 - 64) / log2of10);
  EXPECT_NEAR(BigInteger::Log10(BigInteger::Pow(10, 249)), 249.0, 1e-12);
  EXPECT_NEAR(BigInteger::Log(BigInteger::Pow(10, 100)), 100 * std::log(10.0), 1e-10);
  // The distance to 2^1000 is far too small for a double to show, so the logarithm comes out as
  // 1000.
  EXPECT_NEAR(BigInteger::Log(PowerOfTwo(1000) - 1, 2), 1000.0, 1e-12);

  // Special bases.
  EXPECT_TRUE(std::isnan(BigInteger::Log(5, 1.0)));
  // With base 0 or infinity only the value 1 has an answer, 0; any other value tried here gives
  // NaN.
  EXPECT_EQ(BigInteger::Log(1, std::numeric_limits<double>::infinity()), 0.0);
  EXPECT_TRUE(std::isnan(BigInteger::Log(5, std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(BigInteger::Log(5, 0.0)));
  EXPECT_EQ(BigInteger::Log(1, 0.0), 0.0);
}

TEST(BigIntegerTest, ConvertsFromDoubleByTruncation) {
  struct Case {
    double value;
    const char* text;
  };
  // The fraction is dropped on both sides of zero, so 0.99999 becomes 0 and -1.9 becomes -1.
  // Values from 2^63 up no longer fit 64 bits, while -2^63 is the last that does.
  for (const Case& c : std::vector<Case>{{0.0, "0"},
                                         {-0.0, "0"},
                                         {1.9, "1"},
                                         {-1.9, "-1"},
                                         {0.99999, "0"},
                                         {1e19, "10000000000000000000"},
                                         {-9.3e18, "-9300000000000000000"},
                                         {9223372036854775808.0, "9223372036854775808"},
                                         {-9223372036854775808.0, "-9223372036854775808"},
                                         {std::ldexp(1.0, 100), "1267650600228229401496703205376"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(BigInteger(c.value).ToString(), c.text);
  }
  // -2^63 sits right on the limit. Coming from a double it must take the same form as when parsed,
  // which the hash would give away.
  EXPECT_EQ(BigInteger(-9223372036854775808.0), Big(kInt64Min));
  EXPECT_EQ(BigInteger(-9223372036854775808.0).Hash(), Big(kInt64Min).Hash());
  EXPECT_EQ(BigInteger(1e300).ToDouble(), 1e300);
  // NaN and the infinities have no integer part to keep, so the constructor raises.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()})
    EXPECT_THROW(BigInteger{bad}, engine::OverflowException);
}

TEST(BigIntegerTest, ConvertsToDoubleCuttingTowardZero) {
  // 2^54 + 3 needs 55 bits: the runtime drops the low bits instead of rounding.
  EXPECT_EQ(BigInteger(18014398509481987LL).ToDouble(), 18014398509481984.0);
  // Doubles are 4 apart above 2^54, so rounding to the nearest would give 18014398509481988. The
  // magnitude is cut instead, for negative values too.
  EXPECT_EQ(BigInteger(-18014398509481987LL).ToDouble(), -18014398509481984.0);
  // Doubles above 2^100 are 2^48 apart. The added 2^47 + 1 is just over half a step, so rounding
  // would go up, while cutting returns to 2^100.
  const BigInteger aboveHalf = PowerOfTwo(100) + PowerOfTwo(47) + 1;
  EXPECT_EQ(aboveHalf.ToDouble(), std::ldexp(1.0, 100));
  EXPECT_EQ((-aboveHalf).ToDouble(), -std::ldexp(1.0, 100));
  // 1024 one bits are cut to the largest finite double, where rounding would already reach
  // infinity. One more does give infinity, with no exception.
  EXPECT_EQ((PowerOfTwo(1024) - 1).ToDouble(), std::numeric_limits<double>::max());
  EXPECT_EQ(PowerOfTwo(1024).ToDouble(), std::numeric_limits<double>::infinity());
  EXPECT_EQ((-PowerOfTwo(1024)).ToDouble(), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(BigInteger(123).ToFloat(), 123.0f);
}

TEST(BigIntegerTest, MachineIntegerConversionsCheckTheirRange) {
  EXPECT_EQ(BigInteger(INT32_MAX).ToInt32(), INT32_MAX);
  EXPECT_EQ(BigInteger(INT32_MIN).ToInt32(), INT32_MIN);
  // Widened before adding, as INT32_MAX + 1 would overflow in int.
  EXPECT_THROW(BigInteger(static_cast<int64_t>(INT32_MAX) + 1).ToInt32(), engine::OverflowException);
  EXPECT_THROW(BigInteger(static_cast<int64_t>(INT32_MIN) - 1).ToInt32(), engine::OverflowException);
  EXPECT_EQ(Big(kInt64Min).ToInt64(), INT64_MIN);
  EXPECT_EQ(Big(kInt64Max).ToInt64(), INT64_MAX);
  EXPECT_THROW(Big(kInt64Min - 1).ToInt64(), engine::OverflowException);
  EXPECT_THROW(Big(kInt64Max + 1).ToInt64(), engine::OverflowException);
  EXPECT_EQ(Big(kTwo64 - 1).ToUInt64(), UINT64_MAX);
  EXPECT_EQ(BigInteger(UINT64_MAX), Big(kTwo64 - 1));
  EXPECT_THROW(Big(kTwo64).ToUInt64(), engine::OverflowException);
  EXPECT_THROW(BigInteger(-1).ToUInt64(), engine::OverflowException);
  EXPECT_TRUE(Big(kInt64Max).FitsInt64());
  EXPECT_FALSE(Big(kInt64Max + 1).FitsInt64());
}

TEST(BigIntegerTest, RepresentationMatchesTheRuntimeForm) {
  struct Case {
    BigInteger value;
    int32_t sign;
    std::vector<uint32_t> bits;
  };
  // Small values sit in sign with no bits. Others have sign 1 or -1 and the magnitude in 32-bit
  // words, lowest first: 2^100 = 16 * 2^96 gives {0, 0, 0, 16}. INT32_MIN takes the long form
  // although it would fit an int32.
  for (const Case& c : std::vector<Case>{{0, 0, {}},
                                         {5, 5, {}},
                                         {-5, -5, {}},
                                         {INT32_MAX, INT32_MAX, {}},
                                         {INT32_MIN, -1, {0x80000000u}},
                                         {static_cast<int64_t>(INT32_MAX) + 1, 1, {0x80000000u}},
                                         {static_cast<int64_t>(1) << 32, 1, {0u, 1u}},
                                         {Big(kInt64Min), -1, {0u, 0x80000000u}},
                                         {-Big(kTwo64), -1, {0u, 0u, 1u}},
                                         {PowerOfTwo(100), 1, {0u, 0u, 0u, 16u}}}) {
    SCOPED_TRACE(c.value.ToString());
    const BigInteger::Representation r = c.value.ToRepresentation();
    EXPECT_EQ(r.sign, c.sign);
    EXPECT_EQ(r.bits, c.bits);
    EXPECT_EQ(BigInteger::FromRepresentation(c.sign, c.bits), c.value);
  }
  // Zero words at the high end are dropped, so {5, 0, 0} becomes plain 5 and {0, 0, 1, 0} is 2^64.
  EXPECT_EQ(BigInteger::FromRepresentation(1, {5u, 0u, 0u}), 5);
  EXPECT_EQ(BigInteger::FromRepresentation(-1, {0u, 0u, 1u, 0u}), -Big(kTwo64));
}

TEST(BigIntegerTest, EqualValuesHashAlikeWhateverTheirHistory) {
  // The left values arrive by a detour through larger numbers, negation or text. 2^70 - 2^70 + 5,
  // for one, has to end up like a 5 that never was large.
  const std::vector<std::pair<BigInteger, BigInteger>> pairs = {
      {PowerOfTwo(70) - PowerOfTwo(70) + 5, 5},
      {PowerOfTwo(64) / 2, Big(kInt64Max + 1)},
      {BigInteger::Parse("1180591620717411303424"), PowerOfTwo(70)},
      {-(PowerOfTwo(63)), Big(kInt64Min)},
  };
  for (const auto& [a, b] : pairs) {
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.Hash(), b.Hash());
  }
  std::unordered_set<BigInteger> set = {1, 2, PowerOfTwo(80)};
  // Finds the stored 2^80 through a newly computed 2^81 / 2, which works only if hash and equality
  // agree.
  EXPECT_TRUE(set.count(PowerOfTwo(81) / 2));
  EXPECT_FALSE(set.count(3));
}

TEST(BigIntegerTest, ShiftsAndSmallQueries) {
  EXPECT_EQ((BigInteger(1) << 70).ToString(), "1180591620717411303424");
  EXPECT_EQ(BigInteger(3) << 62, Big(static_cast<Int128>(3) << 62));
  // Lands exactly on the lowest 64-bit value, so this left shift still fits.
  EXPECT_EQ(BigInteger(-1) << 63, Big(kInt64Min));
  EXPECT_EQ(BigInteger(-1) >> 1, -1);
  // A right shift rounds down: -2.5 becomes -3, where -5 / 2 by division gives -2.
  EXPECT_EQ(BigInteger(-5) >> 1, -3);
  // A negative count shifts the other way: 5 >> -1 is 5 * 2, and 40 << -2 is 40 / 4.
  EXPECT_EQ(BigInteger(5) >> -1, 10);
  EXPECT_EQ(BigInteger(40) << -2, 10);
  EXPECT_EQ(PowerOfTwo(100) >> 200, 0);
  // Once all bits are shifted out, rounding down leaves -1 for a negative value and 0 for a
  // positive one.
  EXPECT_EQ((-PowerOfTwo(100)) >> 200, -1);
  // A native 64-bit shift by 64 is undefined in C++, so this count must not reach one unchecked.
  EXPECT_EQ(BigInteger(5) >> 64, 0);

  // The lowest 64-bit value has no 64-bit negative, so negation and Abs both have to move to the
  // large form.
  EXPECT_EQ(-Big(kInt64Min), Big(kInt64Max + 1));
  EXPECT_EQ(BigInteger::Abs(Big(kInt64Min)), Big(kInt64Max + 1));
  EXPECT_EQ(BigInteger::Abs(-PowerOfTwo(80)), PowerOfTwo(80));
  EXPECT_EQ((-PowerOfTwo(80)).Sign(), -1);
  EXPECT_EQ(BigInteger().Sign(), 0);
  EXPECT_TRUE(PowerOfTwo(80).IsEven());
  EXPECT_FALSE((PowerOfTwo(80) + 1).IsEven());
  EXPECT_EQ(BigInteger(0).BitLength(), 0u);
  // Counts the bits of the magnitude without a sign bit: 8 is 1000 in binary, so 4.
  EXPECT_EQ(BigInteger(-8).BitLength(), 4u);
  EXPECT_EQ(PowerOfTwo(80).BitLength(), 81u);
  EXPECT_EQ(BigInteger::Min(PowerOfTwo(80), -3), -3);
  EXPECT_EQ(BigInteger::Max(PowerOfTwo(80), -3), PowerOfTwo(80));
  BigInteger counter = Big(kInt64Max);
  // Steps over the 64-bit limit and back, changing form each way.
  ++counter;
  EXPECT_EQ(counter, Big(kInt64Max + 1));
  --counter;
  EXPECT_EQ(counter, Big(kInt64Max));
}

TEST(BigIntegerTest, CopiesMovesAndAliasedOperands) {
  // 3 stays small, doubling 2^62 leaves the 64-bit range, and 2^90 is large from the start. In the
  // compound operators both operands are one object, so its old value must not be lost before it
  // has been read.
  for (const BigInteger& start : {BigInteger(3), PowerOfTwo(62), PowerOfTwo(90)}) {
    SCOPED_TRACE(start.ToString());
    BigInteger a = start;
    a += a;
    EXPECT_EQ(a, start * 2);
    a = start;
    a *= a;
    EXPECT_EQ(a, BigInteger::Pow(start, 2));
    const BigInteger& same = a;  // an alias, so that the compiler lets the operand be itself
    a = start;
    a -= same;
    EXPECT_EQ(a, 0);
    a = start;
    a /= same;
    EXPECT_EQ(a, 1);

    BigInteger b = start;
    const BigInteger& self = b;
    b = self;  // self-assignment
    EXPECT_EQ(b, start);
    BigInteger moved = std::move(b);
    EXPECT_EQ(moved, start);
    // After the move b is given new values before it is read again: a large one, then the start
    // value, then a small one, so assignment replaces both forms.
    b = PowerOfTwo(100);
    b = moved;
    EXPECT_EQ(b, start);
    b = BigInteger(7);
    EXPECT_EQ(b, 7);
  }
}

}  // namespace
