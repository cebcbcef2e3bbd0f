/*
 * Checks how command-line words become App::Options, and where the data folder lies when none is
 * given. Parse hands back the options together with an error text, and an empty error means
 * success, so the first test asserts that before it reads the values. DefaultDataDir is steered
 * through environment variables, which belong to the whole process; ScopedEnv therefore puts the
 * earlier value back when its block ends.
 */
#include "app/cli/Options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace app_test {
namespace {

using App::Options;

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string at once, because a later setenv may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value removes the variable, which lets a test ask for the case where it is not set.
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty when the variable did not exist, so the destructor unsets it rather than leaving an
  // empty value.
  std::optional<std::string> old_;
};

TEST(OptionsTest, ReadsEveryOption) {
  const auto parsed = Options::Parse({"--data", "/tmp/d", "--script=play.txt", "--resources", "res", "--debug",
                                      "--seed", "42"});
  ASSERT_EQ(parsed.error, "");
  const Options& o = parsed.options;
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.scriptFile, "play.txt");
  EXPECT_TRUE(o.scripted());
  EXPECT_EQ(o.resourcesDir, "res");
  EXPECT_TRUE(o.debug);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_FALSE(o.help);

  const auto plain = Options::Parse({});
  ASSERT_EQ(plain.error, "");
  EXPECT_FALSE(plain.options.scripted());
  EXPECT_FALSE(plain.options.debug);
  EXPECT_FALSE(plain.options.seed);
  EXPECT_EQ(plain.options.resourcesDir, "") << "the folder compiled in";
  EXPECT_EQ(plain.options.dataDir, Options::DefaultDataDir());
  EXPECT_TRUE(Options::Parse({"-h"}).options.help);
  EXPECT_TRUE(Options::Parse({"--help"}).options.help);
}

TEST(OptionsTest, RefusesWhatItDoesNotKnow) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // 4294967296 is 2^32, one more than 32 unsigned bits hold; 4294967295, checked after the loop,
  // is the largest seed taken.
  const Case cases[] = {
      {{"--data"}, "--data needs a value"},
      {{"--script="}, "--script needs a value"},
      {{"--seed", "abc"}, "--seed needs a whole number"},
      {{"--seed", "-1"}, "--seed needs a whole number"},
      {{"--seed", "4294967296"}, "--seed needs a whole number"},
      {{"--debug=yes"}, "--debug takes no value"},
      {{"--fast"}, "unknown option '--fast'"},
      {{"play.txt"}, "unknown option 'play.txt'"},
  };
  for (const Case& c : cases) {
    const auto parsed = Options::Parse(c.args);
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.args[0] << " -> " << parsed.error;
  }
  EXPECT_EQ(Options::Parse({"--seed", "4294967295"}).options.seed, 4294967295u);
}

TEST(OptionsTest, TheDataFolderFollowsTheDesktopRules) {
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(Options::DefaultDataDir(), "/srv/data/pellucia-hotel");
  }
  // Outlives both blocks below, since each falls back to HOME.
  ScopedEnv home("HOME", "/home/player");
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(Options::DefaultDataDir(), "/home/player/.local/share/pellucia-hotel");
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", "relative/path");
    EXPECT_EQ(Options::DefaultDataDir(), "/home/player/.local/share/pellucia-hotel") << "a relative one is ignored";
  }
}

TEST(OptionsTest, TheUsageNamesEveryOption) {
  const std::string usage = Options::Usage();
  for (const char* option : {"--data", "--script", "--resources", "--debug", "--seed", "--help", "pellucia-hotel"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace app_test
