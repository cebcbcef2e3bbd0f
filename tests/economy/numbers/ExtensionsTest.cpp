/*
 * Pins down the helpers for big integers: text with a suffix, multiplication by a double, integer
 * square roots, reading floats and evaluating formulas. Nearly all the tests are tables: a local
 * Case struct pairs an input with its expected result, one loop runs the rows, and the input is
 * streamed so that a failing row can be told apart. The expected values fix the direction of every
 * cut and rounding, so a change from cutting to rounding fails here. The last test sends similar
 * calls through a second class, whose readable format differs.
 */
#include "economy/numbers/Extensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "economy/numbers/BigIntegerExtensions.h"
#include "economy/numbers/expression/ExpressionParser.h"
#include "platform/engine/core/Exceptions.h"
#include "tests/support/EngineTest.h"

namespace {

using bignum::BigInteger;
using ExpressionEngine::ExpressionParser;

// Powers are built as integers, because a double could not hold values such as 10^40 - 1 exactly.
BigInteger TenTo(int exponent) { return BigInteger::Pow(10, exponent); }

class ExtensionsTest : public testing_support::EngineTest {};

TEST_F(ExtensionsTest, SuffixTableHasItsEightyFourEntriesInAscendingOrder) {
  const auto& names = Extensions::powNames();
  ASSERT_EQ(names.size(), 84u);
  // Strictly less, so a duplicated exponent fails as well as a misplaced one.
  for (size_t i = 1; i < names.size(); ++i) EXPECT_LT(names[i - 1].first, names[i].first);
  const std::vector<std::pair<int, std::string>> samples = {
      {1, ""},    {3, "K"},    {6, "M"},    {9, "B"},    {12, "T"},   {15, "aa"}, {18, "bb"},
      {90, "zz"}, {93, "Aa"},  {96, "Bb"},  {168, "Zz"}, {171, "AA"}, {246, "ZZ"}, {249, "Inf"}};
  for (const auto& sample : samples) {
    const auto found = std::find_if(names.begin(), names.end(), [&](const auto& e) { return e.first == sample.first; });
    ASSERT_NE(found, names.end()) << sample.first;
    EXPECT_EQ(found->second, sample.second) << sample.first;
  }
  // These 78 exponents, the five below 15 and the final 249 add up to the 84 entries, so no other
  // exponent fits in the table.
  for (int k = 15; k <= 246; k += 3)
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const auto& e) { return e.first == k; })) << k;
}

TEST_F(ExtensionsTest, ReadableStringShowsTheLeadingPartAndOneCutDigit) {
  struct Case {
    BigInteger value;
    const char* text;
  };
  // The power comes from the logarithm and the one decimal is cut, not rounded: 12345 is 12.345
  // thousands and gives 12,3 K. A value just under a power may already take the next suffix, which
  // is how 999999 becomes 0,9 M. Past 249 there is no larger suffix, so 15 * 10^252 grows in front
  // of Inf to 15000,0. Zero, values below a thousand and negative values stay plain digits.
  const std::vector<Case> cases = {
      {0, "0"},
      {999, "999"},
      {-5000, "-5000"},
      {-TenTo(30), "-1000000000000000000000000000000"},
      {1000, "1,0 K"},  // its logarithm is a hair below 3 and still taken
      {12345, "12,3 K"},
      {99999, "99,9 K"},  // 4.999996: outside the tolerance of 5
      {999500, "999,5 K"},
      {999999, "0,9 M"},  // within the tolerance of 6
      {1000000, "1,0 M"},
      {1234567, "1,2 M"},
      {9999999, "9,9 M"},
      {999999999, "0,9 B"},
      {TenTo(9), "1,0 B"},
      {BigInteger::Parse("987654321098"), "987,6 B"},
      {TenTo(12), "1,0 T"},
      {TenTo(15), "1,0 aa"},
      {TenTo(18) * 45, "45,0 bb"},
      {TenTo(90) * 7, "7,0 zz"},
      {TenTo(93), "1,0 Aa"},
      {TenTo(170), "100,0 Zz"},
      {TenTo(171) * 3, "3,0 AA"},
      {TenTo(246), "1,0 ZZ"},
      {TenTo(249) - 1, "0,9 Inf"},
      {TenTo(249), "1,0 Inf"},
      {TenTo(252) * 15, "15000,0 Inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(Extensions::ToReadableString(c.value), c.text) << c.value;
}

TEST_F(ExtensionsTest, MultiplyByDoubleKeepsFourDecimalsAndCutsTowardZero) {
  struct Case {
    BigInteger left;
    double right;
    BigInteger result;
  };
  // The factor is scaled by 10000 and rounded to an integer, then the product is divided by 10000
  // with the rest cut. For 1000 x 1.23456 the factor becomes 12346, the product 12346000 and the
  // result 1234. Cutting goes toward zero, so -7 x 0.5 gives -3 and not -4.
  const std::vector<Case> cases = {
      {7, 0.5, 3},
      {1000, 1.23456, 1234},
      {1000000, 0.00004, 0},      // a factor below 0.00005 multiplies by 0
      {10000, 0.00125, 12},       // 12.5 rounds to the even 12
      {10000, 0.00135, 14},       // 13.5 rounds to the even 14
      {10000, 0.50005, 5000},     // 5000.5 rounds to the even 5000
      {-7, 0.5, -3},
      {7, -0.5, -3},
      {49, 0.02, 0},
      {50, 0.02, 1},
      {0, 3.5, 0},
      {TenTo(30), 1.5, TenTo(29) * 15},
      {TenTo(30), 0.0001, TenTo(26)},
      // Factors beyond the 64-bit range are exact: nothing saturates. NaN multiplies by 0.
      {1, 1e15, TenTo(15)},
      {3, 1e30, BigInteger(1e30 * 10000.0) * 3 / 10000},
      {-2, 4e300, BigInteger(4e300 * 10000.0) * -2 / 10000},
      {TenTo(20), std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Extensions::MultiplyByDouble(c.left, c.right), c.result) << c.left << " x " << c.right;
}

TEST_F(ExtensionsTest, AFactorPastTheDoubleRangeActsAsTheLargestDouble) {
  const BigInteger largest(std::numeric_limits<double>::max());
  // Infinity stands for the scaled factor being too large; it is replaced by the largest double
  // before the division by 10000.
  EXPECT_EQ(Extensions::MultiplyByDouble(1, std::numeric_limits<double>::infinity()), largest / 10000);
  // -1e305 is finite, but scaling it by 10000 passes the double range. The expected value
  // multiplies before it divides, as the order decides which remainder is cut.
  EXPECT_EQ(Extensions::MultiplyByDouble(3, -1e305), largest * -3 / 10000);
}

TEST_F(ExtensionsTest, SqrtGivesTheIntegerSquareRoot) {
  struct Case {
    BigInteger n, root;
  };
  // Perfect squares and their neighbours: one below a square must drop to the next lower root, as
  // 15 gives 3 while 16 gives 4.
  const std::vector<Case> cases = {{0, 0},
                                   {1, 1},
                                   {2, 1},
                                   {3, 1},
                                   {4, 2},
                                   {15, 3},
                                   {16, 4},
                                   {17, 4},
                                   {TenTo(40), TenTo(20)},
                                   {TenTo(40) - 1, TenTo(20) - 1},
                                   {BigInteger(1) << 64, BigInteger(1) << 32},
                                   {(BigInteger(1) << 64) - 1, (BigInteger(1) << 32) - 1}};
  for (const Case& c : cases) EXPECT_EQ(Extensions::Sqrt(c.n), c.root) << c.n;
  // These roots are too long to write out, so IsSqrt confirms them by their bounds instead.
  for (const BigInteger& n : {TenTo(301) + 12345, TenTo(249) * 7 - 1, (BigInteger(1) << 999) + 3})
    EXPECT_TRUE(Extensions::IsSqrt(n, Extensions::Sqrt(n))) << n;
  // A failed search would log this text, so its absence shows that none of the calls above took
  // the error path.
  EXPECT_FALSE(log.Contains("Couldn't get sqrt"));
  // The fourth root used for hearts: Sqrt applied twice.
  EXPECT_EQ(Extensions::Sqrt(Extensions::Sqrt(TenTo(12))), 1000);
}

TEST_F(ExtensionsTest, SqrtOfANegativeNumberLogsAndGivesOne) {
  // No exception here: the caller gets 1 and the log is the only sign of the bad input.
  EXPECT_EQ(Extensions::Sqrt(-4), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Couldn't get sqrt"), 1);
}

TEST_F(ExtensionsTest, IsSqrtChecksBothBounds) {
  struct Case {
    BigInteger n, root;
    bool expected;
  };
  // A root holds when root^2 <= n < (root + 1)^2. For root 4 that is 16 to 24, so 24 passes and 25
  // fails.
  for (const Case& c : std::vector<Case>{{15, 3, true}, {16, 3, false}, {16, 4, true}, {24, 4, true}, {25, 4, false},
                                         {0, 0, true}, {8, 2, true}, {8, 3, false}})
    EXPECT_EQ(Extensions::IsSqrt(c.n, c.root), c.expected) << c.n << " " << c.root;
}

TEST_F(ExtensionsTest, ToFloatReadsCommaOrPointInTheInvariantFormat) {
  struct Case {
    const char* text;
    float value;
  };
  // The comma is a decimal mark, never a group separator, and outer white space is dropped: "
  // -3,25e2 " is -3.25 * 100. A value too small for a float becomes 0.
  const std::vector<Case> cases = {
      {"0,02", 0.02f}, {"0.02", 0.02f},   {"1.5", 1.5f},        {" -3,25e2 ", -325.0f}, {"+.5", 0.5f},
      {"5.", 5.0f},    {"1E3", 1000.0f},  {"2e-3", 0.002f},     {"\t42\n", 42.0f},      {"007", 7.0f},
      {"1e-50", 0.0f}, {"0.000", 0.0f},   {"123456789", 123456789.0f}};
  for (const Case& c : cases) EXPECT_EQ(Extensions::ToFloat(c.text), c.value) << c.text;

  // Too large a number gives a signed infinity and does not throw.
  EXPECT_EQ(Extensions::ToFloat("1e39"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(Extensions::ToFloat("-1e39"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(Extensions::ToFloat("Infinity"), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(Extensions::ToFloat("NaN")));
  // -0 compares equal to 0, so only the sign bit can show that the minus was kept.
  EXPECT_TRUE(std::signbit(Extensions::ToFloat("-0")));
}

TEST_F(ExtensionsTest, ToFloatRejectsMalformedText) {
  // The special words must be spelled exactly: inf and nan fail although Infinity and NaN are
  // read. A second comma is a second decimal mark, so 1,2,3 fails too.
  for (const char* text : {"", " ", "abc", "1.2.3", "1,2,3", "1e", "e5", ".", "-", "+-1", "1 000", "0x10", "1f",
                           "inf", "nan", "1e+", "--1"})
    EXPECT_THROW(Extensions::ToFloat(text), engine::FormatException) << text;
}

TEST_F(ExtensionsTest, ParseExpressionFillsThePlaceholdersFirst) {
  struct Case {
    const char* format;
    std::vector<engine::FormatArg> args;
    BigInteger value;
  };
  // Arguments are put in as text and the result is then parsed with integer arithmetic. In the row
  // with 115^3 / 100^3 the division 1520875 / 1000000 cuts to 1, giving 100; with brackets around
  // the product it is 152087500 / 1000000, giving 152.
  const std::vector<Case> cases = {
      {"{0}*2", {21}, 42},
      {"100", {}, 100},
      {"{0}+{1}", {TenTo(30), 5}, TenTo(30) + 5},
      {"{1}-{0}", {1, 10}, 9},
      {"{0}", {-5}, -5},
      {"({0})*2", {-3}, -6},
      {"100*115^{0}/100^{0}", {3}, 100},  // the * splits first: 100 * (115^3 / 100^3)
      {"(100*115^{0})/100^{0}", {3}, 152},
      {"{0}^2*10", {BigInteger(7)}, 490},
      {"50*{0}+250", {0}, 250},
  };
  for (const Case& c : cases) EXPECT_EQ(Extensions::ParseExpression(c.format, c.args), c.value) << c.format;
  EXPECT_EQ(Extensions::ParseExpression("{0}*{1}", 6, BigInteger(7)), 42);
  EXPECT_EQ(Extensions::ParseExpression("7"), 7);
}

TEST_F(ExtensionsTest, ParseExpressionLetsEveryErrorThrough) {
  EXPECT_THROW(Extensions::ParseExpression("1/0"), engine::DivideByZeroException);
  // A minus is read as a sign at the start of the text or of a bracket, but not after an operator,
  // so 2*-3 does not parse while (-3)*2 does.
  EXPECT_THROW(Extensions::ParseExpression("2*{0}", -3), ExpressionParser::ParseException);
  // The placeholder has no argument, so filling the format fails before any parsing.
  EXPECT_THROW(Extensions::ParseExpression("{0}*2"), engine::FormatException);
  EXPECT_THROW(Extensions::ParseExpression("2^{0}", -1), ExpressionParser::ParseException);
  // The bracket parses and evaluates to -1, so the error comes from the power itself; the line
  // above fails earlier, on the text 2^-1.
  EXPECT_THROW(Extensions::ParseExpression("2^(0-{0})", 1), engine::ArgumentOutOfRangeException);
}

TEST_F(ExtensionsTest, FrameworkCopyGroupsDigitsAndForwardsTheRest) {
  using GamesCore::Extensions::BigIntegerExtensions;
  struct Case {
    BigInteger value;
    const char* text;
  };
  // Digits are grouped in threes from the right and each group is followed by a space, the last
  // one included; no suffix is used.
  for (const Case& c : std::vector<Case>{{0, "0 "}, {123, "123 "}, {1234, "1 234 "}, {123456, "123 456 "},
                                         {1234567, "1 234 567 "}})
    EXPECT_EQ(BigIntegerExtensions::ToReadableString(c.value), c.text);
  EXPECT_EQ(BigIntegerExtensions::ParseExpression("{0}*2", 21), 42);
  EXPECT_EQ(BigIntegerExtensions::MultiplyByDouble(1000, 1.23456), 1234);
  EXPECT_EQ(BigIntegerExtensions::Sqrt(16), 4);
  EXPECT_TRUE(BigIntegerExtensions::IsSqrt(15, 3));
}

}  // namespace
