/*
 * Saves a time offset to a file in the data folder and reads it back through a second ClockOffset,
 * then feeds the reader text it must turn down.
 */
#include "app/cli/ClockOffset.h"

#include <fstream>

#include "tests/app/AppTest.h"

namespace app_test {
namespace {

using App::ClockOffset;

class ClockOffsetTest : public AppTest {
 protected:
  void Write(const std::string& text) { std::ofstream(DataDir() / ClockOffset::FileName) << text; }
};

TEST_F(ClockOffsetTest, TheTimeAwayIsKeptAcrossRuns) {
  const ClockOffset clock(DataDir().string());
  EXPECT_EQ(clock.Load().Ticks(), 0) << "no file: the real time";
  // 27.5 hours and a quarter second, 99000.25 seconds in all, so both a span longer than a day and
  // its fraction must survive the file.
  const TimeSpan away = TimeSpan::FromHours(27.5) + TimeSpan::FromSeconds(0.25);
  ASSERT_TRUE(clock.Save(away));
  EXPECT_EQ(ClockOffset(DataDir().string()).Load(), away);
  EXPECT_FALSE(std::filesystem::exists(DataDir() / (std::string(ClockOffset::FileName) + ".new")));
}

TEST_F(ClockOffsetTest, AnOffsetThatCannotBeReadIsTheRealTimeWithAWarning) {
  // Each of these loads as zero and must log its own warning, hence the cleared log on every pass.
  for (const char* text : {"", "tomorrow", "-3600", "1e300", "nan", "86400 seconds"}) {
    Write(text);
    log.Clear();
    EXPECT_EQ(ClockOffset(DataDir().string()).Load().Ticks(), 0) << "'" << text << "'";
    EXPECT_TRUE(log.ContainsFragment("holds no clock offset")) << "'" << text << "'";
  }
  Write(" 90\n");
  EXPECT_EQ(ClockOffset(DataDir().string()).Load(), TimeSpan::FromSeconds(90));
}

}  // namespace
}  // namespace app_test
