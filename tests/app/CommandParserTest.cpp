/*
 * Runs lines of text through CommandParser and checks what comes back: a filled Command for a good
 * line, an error text for a bad one. Durations are also parsed on their own, without a command
 * around them. Everything is table driven, so a new command or error is usually covered by adding
 * a row. The parser is called statically and no engine is started.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/commands/CommandParser.h"

namespace app_test {
namespace {

using App::Command;
using App::CommandParser;
using Kind = Command::Kind;

// Returns a default Command when the line does not parse. The failure is recorded with the
// parser's error but does not stop the test, so the remaining rows of a table still run.
Command Parsed(const std::string& line) {
  const auto result = CommandParser::Parse(line);
  EXPECT_TRUE(result.command) << line << ": " << result.error;
  return result.command.value_or(Command{});
}

TEST(CommandParserTest, ReadsEveryCommandWithItsArguments) {
  struct Case {
    std::string line;
    Kind kind;
    std::optional<int> number;
    std::string path;
    double seconds;
    std::string text;
  };
  // A target is either a number or a path, and the other stays empty: "tap 3" fills number, while
  // "tap /7" keeps "/7" as a path. An unquoted path may hold spaces, as in "tap Canvas/Open
  // panel". Hold and drag read numbers after the target, so their paths with spaces are quoted
  // here. A drag without a time gets 0.2 seconds. Quotes also keep outer spaces in typed or
  // expected text, which gives " padded " with both its spaces.
  const Case cases[] = {
      {"tap 3", Kind::Tap, 3, "", 0, ""},
      {"  TAP   12  ", Kind::Tap, 12, "", 0, ""},
      {"tap Canvas/Panel/OkButton", Kind::Tap, std::nullopt, "Canvas/Panel/OkButton", 0, ""},
      {"tap Canvas/Open panel", Kind::Tap, std::nullopt, "Canvas/Open panel", 0, ""},
      {"tap \"Canvas/Big Button\"", Kind::Tap, std::nullopt, "Canvas/Big Button", 0, ""},
      {"tap /7", Kind::Tap, std::nullopt, "/7", 0, ""},
      {"hold 2 1.5", Kind::Hold, 2, "", 1.5, ""},
      {"hold \"Canvas/Big Button\" 2s", Kind::Hold, std::nullopt, "Canvas/Big Button", 2, ""},
      {"drag 4 100 -50", Kind::Drag, 4, "", 0.2, ""},
      {"drag Canvas/List 0 300 1", Kind::Drag, std::nullopt, "Canvas/List", 1, ""},
      {"drag \"Hotel/Location 1/Room 1\" 100 0", Kind::Drag, std::nullopt, "Hotel/Location 1/Room 1", 0.2, ""},
      {"hold \"Hotel/Location 1/Room 1\" 1", Kind::Hold, std::nullopt, "Hotel/Location 1/Room 1", 1, ""},
      {"type hello world", Kind::Type, std::nullopt, "", 0, "hello world"},
      {"type \" padded \"", Kind::Type, std::nullopt, "", 0, " padded "},
      {"wait 2.5", Kind::Wait, std::nullopt, "", 2.5, ""},
      {"wait 1m", Kind::Wait, std::nullopt, "", 60, ""},
      {"save", Kind::Save, std::nullopt, "", 0, ""},
      {"screen", Kind::Screen, std::nullopt, "", 0, ""},
      {"quit", Kind::Quit, std::nullopt, "", 0, ""},
      {"help", Kind::Help, std::nullopt, "", 0, ""},
      {"expect Coins: 180", Kind::Expect, std::nullopt, "", 0, "Coins: 180"},
      {"expect-not \"[1] Shop \"", Kind::ExpectNot, std::nullopt, "", 0, "[1] Shop "},
      {"expect-now Coins: 180", Kind::ExpectNow, std::nullopt, "", 0, "Coins: 180"},
      {"back", Kind::Back, std::nullopt, "", 0, ""},
      {"backspace", Kind::Backspace, std::nullopt, "", 0, ""},
      {"backspace 4", Kind::Backspace, std::nullopt, "", 0, ""},
      {"clear", Kind::Clear, std::nullopt, "", 0, ""},
      {"expect-not-now Loading", Kind::ExpectNotNow, std::nullopt, "", 0, "Loading"},
      {"# a comment", Kind::Nothing, std::nullopt, "", 0, ""},
      {"   ", Kind::Nothing, std::nullopt, "", 0, ""},
  };
  for (const Case& c : cases) {
    const Command command = Parsed(c.line);
    EXPECT_EQ(command.kind, c.kind) << c.line;
    EXPECT_EQ(command.target.number, c.number) << c.line;
    EXPECT_EQ(command.target.path, c.path) << c.line;
    EXPECT_DOUBLE_EQ(command.seconds, c.seconds) << c.line;
    EXPECT_EQ(command.text, c.text) << c.line;
  }
  // The table has no column for a drag's offset or for the duration of leave, so both are checked
  // apart from it.
  const Command drag = Parsed("drag 4 100 -50");
  EXPECT_FLOAT_EQ(drag.delta.x, 100);
  EXPECT_FLOAT_EQ(drag.delta.y, -50);
  EXPECT_EQ(Parsed("leave 1h30m").duration, engine::TimeSpan::FromMinutes(90));
}

TEST(CommandParserTest, DurationsTakeUnitsOrPlainSeconds) {
  struct Case {
    std::string text;
    std::optional<double> seconds;
  };
  // Units add up: "1d2h3m4s" is 86400 + 7200 + 180 + 4 = 93784 seconds. An empty second column
  // means the text must be refused, and "101000d" is refused although its number and unit are well
  // formed.
  const Case cases[] = {
      {"90s", 90},        {"10m", 600},         {"3h", 10800},     {"1d", 86400},  {"1.5h", 5400},
      {"1d2h3m4s", 93784}, {"45", 45},          {"0", 0},          {"0.25", 0.25}, {"", std::nullopt},
      {"-5s", std::nullopt}, {"-5", std::nullopt}, {"5x", std::nullopt}, {"h", std::nullopt},
      {"5 h", std::nullopt}, {"1.2.3s", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
      {"101000d", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto span = CommandParser::ParseDuration(c.text);
    // Must stay an ASSERT: once both sides agree on having a value, a parsed span guarantees that
    // c.seconds can be dereferenced below.
    ASSERT_EQ(span.has_value(), c.seconds.has_value()) << "'" << c.text << "'";
    if (span) {
      EXPECT_NEAR(span->TotalSeconds(), *c.seconds, 1e-6) << c.text;
    }
  }
}

TEST(CommandParserTest, BadLinesSayWhatIsWrong) {
  struct Case {
    std::string line;
    std::string error;
  };
  // Button numbers start at 1, so 0 is refused, and 99999999999, too large for a 32-bit int, gets
  // the same kind of answer rather than wrapping to some other button.
  const Case cases[] = {
      {"dance", "unknown command 'dance'"},
      {"tap", "tap needs"},
      {"tap 0", "there is no button [0]"},
      {"tap 99999999999", "there is no button"},
      {"tap \"Canvas/Open", "quote is not closed"},
      {"tap \"a\" b", "tap takes one target"},
      {"hold 2", "usage: hold"},
      {"hold 2 soon", "'soon' is not a time"},
      {"hold 2 -1", "is not a time"},
      {"drag 2 10", "usage: drag"},
      {"drag 2 ten 5", "two numbers"},
      {"drag 2 1 2 3 4", "usage: drag"},
      {"type", "type needs"},
      {"wait", "usage: wait"},
      {"wait forever", "is not a time"},
      {"leave", "usage: leave"},
      {"leave 3 hours", "is not a duration"},
      {"save now", "save takes no arguments"},
      {"expect", "expect needs"},
      {"expect-not \"\"", "expect-not needs"},
      {"expect-now", "expect-now needs"},
      {"backspace two", "usage: backspace [N]"},
      {"backspace 0", "usage: backspace [N]"},
      {"backspace 1.5", "usage: backspace [N]"},
      {"back now", "back takes no arguments"},
      {"clear all", "clear takes no arguments"},
  };
  // The error is searched for a fragment, so a message may say more than the table does without
  // breaking the test.
  for (const Case& c : cases) {
    const auto result = CommandParser::Parse(c.line);
    EXPECT_FALSE(result.command) << c.line;
    EXPECT_NE(result.error.find(c.error), std::string::npos) << c.line << " -> " << result.error;
  }
}

TEST(CommandParserTest, HelpListsEveryCommand) {
  const std::string help = CommandParser::HelpText();
  // The space after "expect " keeps "expect-not" and its relatives from standing in for the plain
  // command.
  for (const char* word : {"tap", "hold", "drag", "type", "wait", "leave", "save", "screen", "quit", "help",
                           "expect ", "expect-not", "expect-now", "expect-not-now", "back", "backspace", "clear", "#"})
    EXPECT_NE(help.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace app_test
