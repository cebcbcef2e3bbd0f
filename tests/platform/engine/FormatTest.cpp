/*
 * Compares composite format strings with their exact expected texts, then checks padding and the
 * rejection of malformed input. The main test is a table of actual and expected strings, so a new
 * format needs just one more row. No engine has to be running, because Format works on its
 * arguments alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Exceptions.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/engine/time/TimeSpan.h"

namespace {

using engine::Format;
using engine::TimeSpan;

// The formats of the game's labels and log lines, with the runtime's texts.
TEST(FormatTest, TheGamesFormats) {
  // Format runs while the table is being built, so a row that throws ends the test before any row
  // is compared.
  struct Case {
    std::string actual;
    std::string expected;
  };
  // Some rows pin down less obvious rules. D3 counts digits without the sign, so -7 gives -007. A
  // whole float such as 2.0f * 100 - 100 prints as 100 with no decimals, and 0.1f prints as 0.1
  // without the digits of its binary value.
  const std::vector<Case> cases = {
      {Format("{0:N1}", 1234), "1,234.0"},
      {Format("{0:N1}", 0), "0.0"},
      {Format("{0:N1}", -5), "-5.0"},
      {Format("{0:N1}", 1234567), "1,234,567.0"},
      {Format("{0} {1:hh\\:mm\\:ss}", "Next spin", TimeSpan::FromSeconds(3 * 3600 + 4 * 60 + 5)), "Next spin 03:04:05"},
      {Format("{0:hh\\:mm\\:ss}", TimeSpan(1, 2, 3, 4)), "02:03:04"},    // days are not shown
      {Format("{0:hh\\:mm\\:ss}", TimeSpan::FromSeconds(-61)), "00:01:01"},  // nor the sign
      {Format("+{0}%", 100), "+100%"},
      {Format("+{0}%", 2.0f * 100 - 100), "+100%"},
      {Format("+{0}%", 0.5f * 100), "+50%"},
      {Format("{0},{1} {2}", 12, 3, "K"), "12,3 K"},
      {Format("<color=#{0}>{1}</color> {2}", "FFCC00FF", "Income", "+5%"), "<color=#FFCC00FF>Income</color> +5%"},
      {Format("${0}", "1,234"), "$1,234"},
      {Format("x{0}", 8), "x8"},
      {Format("X{0}", 2), "X2"},
      {Format("{0} min", 15), "15 min"},
      {Format("{0}/{1}", 3, 9), "3/9"},
      {Format("{0} {1}/{2}", "Videos", 1, 3), "Videos 1/3"},
      {Format("AudioSource_{0}", "Fx"), "AudioSource_Fx"},
      {Format("stage_{0}_{1}", 1, "win"), "stage_1_win"},
      {Format("Connect to game server. Game Id {0} isDebug {1}", "PelluciaHotel", false),
       "Connect to game server. Game Id PelluciaHotel isDebug False"},
      {Format("{0:D3}", 7), "007"},
      {Format("{0:D3}", -7), "-007"},
      {Format("{0}", 0.1f), "0.1"},
      {Format("{0}", 1.5), "1.5"},
      {Format("{0}", 1e21), "1E+21"},
      {Format("{{{0}}}", 1), "{1}"},
      {Format("{0}", ""), ""},
      {Format("Start for {0}", 250), "Start for 250"},
  };
  // The failure message gives the row's index, counted from zero.
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

TEST(FormatTest, AlignmentPadsWithBlanks) {
  // A positive width aligns right and a negative one left: 42 in width 5 gets three blanks.
  EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
  EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
  // The number is formatted first and padded afterwards: N1 gives "1.5", and three blanks fill it
  // up to 6.
  EXPECT_EQ(Format("[{0, 6:N1}]", 1.5), "[   1.5]");
  // The width is a minimum, so longer text is not cut.
  EXPECT_EQ(Format("[{0,2}]", "long"), "[long]");
  EXPECT_EQ(Format("[{1 ,3}]", 0, 9), "[  9]");
  EXPECT_THROW(Format("{0,}", 1), engine::FormatException);
  EXPECT_THROW(Format("{0,x}", 1), engine::FormatException);
}

TEST(FormatTest, MalformedFormatsThrow) {
  // One argument is supplied, which makes {1} out of range. {0:hh:mm} fails although its braces
  // balance and its index is valid.
  for (const char* bad : {"{", "}", "{0", "{x}", "{-1}", "{0:hh:mm}", "{1}"})
    EXPECT_THROW(Format(bad, 1), engine::FormatException) << bad;
}

}  // namespace
