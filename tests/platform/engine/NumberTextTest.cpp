/*
 * Checks how text becomes numbers and how wide numbers are narrowed to int. The parsers trim white
 * space around the number and then accept it whole or not at all. For integers, the Try form
 * reports failure by its result, while the throwing form tells malformed text from a value out of
 * range. Doubles go to infinity or zero at their limits instead of throwing, and saturation clamps
 * in place of wrapping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/core/Exceptions.h"
#include "platform/engine/core/NumberParsing.h"
#include "platform/engine/math/Saturate.h"
#include "tests/support/EngineTest.h"

namespace {

class NumberTextTest : public testing_support::EngineTest {};

TEST_F(NumberTextTest, IntegerTextReadsAsTheRuntimeReadsIt) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  const Case cases[] = {
      {"42", true, 42},          {" \t-7\n", true, -7},     {"+5", true, 5},
      {"2147483647", true, INT32_MAX}, {"-2147483648", true, INT32_MIN}, {"2147483648", false, 0},
      {"", false, 0},            {"  ", false, 0},          {"+-1", false, 0},
      {"1.5", false, 0},         {"1 2", false, 0},         {"x", false, 0},
  };
  for (const Case& c : cases) {
    // The start value differs from the expected numbers, so a success that writes nothing is
    // noticed. After a failure the content of value is left unchecked.
    int value = -1;
    EXPECT_EQ(engine::TryParseInt32(c.text, value), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
  // Well-formed digits beyond the int range are an overflow, not a format error.
  EXPECT_THROW(engine::ParseInt32("99999999999"), engine::OverflowException);
  EXPECT_THROW(engine::ParseInt32("abc"), engine::FormatException);
  EXPECT_EQ(engine::ParseInt32(" 12 "), 12);
}

TEST_F(NumberTextTest, DecimalTextAndTrimming) {
  EXPECT_DOUBLE_EQ(engine::ParseDecimalDouble(" 1.25 "), 1.25);
  EXPECT_DOUBLE_EQ(engine::ParseDecimalDouble("+2e3"), 2000);
  EXPECT_TRUE(std::isinf(engine::ParseDecimalDouble("1e400")));
  EXPECT_EQ(engine::ParseDecimalDouble("1e-400"), 0);
  EXPECT_THROW(engine::ParseDecimalDouble("1,5x"), engine::FormatException);
  EXPECT_THROW(engine::ParseDecimalDouble(""), engine::FormatException);
  EXPECT_EQ(engine::TrimWhiteSpace("\r\n 7 \t"), "7");
  EXPECT_EQ(engine::TrimWhiteSpace("   "), "");
}

TEST_F(NumberTextTest, SaturationStopsAtTheBounds) {
  EXPECT_EQ(engine::Saturate<int>(1e20), INT32_MAX);
  EXPECT_EQ(engine::Saturate<int>(-1e20), INT32_MIN);
  // NaN compares false with both bounds, so clamping alone would not catch it, and converting it
  // to int directly is undefined.
  EXPECT_EQ(engine::Saturate<int>(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(engine::Saturate<int>(-3.9), -3);
  // 2^40 has 32 zero low bits, so plain truncation would give 0 where the upper bound is expected.
  EXPECT_EQ(engine::Saturate<int>(int64_t{1} << 40), INT32_MAX);
  EXPECT_EQ(engine::Saturate<int>(int64_t{-5}), -5);
}

}  // namespace
