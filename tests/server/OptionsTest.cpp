/*
 * Checks how server options are filled from two sources, the command line and the server.json in
 * the data folder, and that bad input from either comes back as an error text. Both sources write
 * into the same options type, so role names turn into the same numbers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "server/core/ServerOptions.h"
#include "tests/support/EngineTest.h"

namespace server_test {
namespace {

using DevServer::ServerOptions;

class OptionsTest : public testing_support::EngineTest {};

TEST_F(OptionsTest, TheCommandLineNamesThePortTheFolderTheSeedAndRoles) {
  // A value may follow its option as the next argument or after "=". In "--role=device-2=tester"
  // the first "=" ends the option's name and the second parts the device from its role, which
  // gives 1.
  auto parsed = ServerOptions::ParseCommandLine(
      {"--port", "7351", "--data=/tmp/x", "--seed", "9", "--role", "device-1=Admin", "--role=device-2=tester"});
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  EXPECT_EQ(parsed.options.port, 7351);
  EXPECT_EQ(parsed.options.dataDir, "/tmp/x");
  EXPECT_EQ(parsed.options.seed, 9u);
  EXPECT_EQ(parsed.options.roles.at("device-1"), 3);
  EXPECT_EQ(parsed.options.roles.at("device-2"), 1);
  EXPECT_EQ(ServerOptions::ParseCommandLine({"--data", "d"}).options.port, 7350);
}

TEST_F(OptionsTest, BadCommandLinesAreRefused) {
  // Each entry fails for one reason: no data folder, an option without its value, a port above
  // 65535 or not a number, a negative seed, a role without "=", an unknown role name, an option
  // that is not accepted.
  const std::vector<std::vector<std::string>> cases = {
      {}, {"--data"}, {"--data", "d", "--port", "70000"}, {"--data", "d", "--port", "x"},
      {"--data", "d", "--seed", "-1"}, {"--data", "d", "--role", "device"}, {"--data", "d", "--role", "d=King"},
      {"--data", "d", "--host", "0.0.0.0"}};
  for (const auto& args : cases) EXPECT_FALSE(ServerOptions::ParseCommandLine(args).error.empty()) << args.size();
  EXPECT_TRUE(ServerOptions::ParseCommandLine({"--help"}).help);
}

TEST_F(OptionsTest, TheSettingsFileChangesKeysAndRules) {
  ServerOptions options;
  options.dataDir = DataDir().string();
  std::string error;
  EXPECT_TRUE(options.LoadSettingsFile(error)) << "no file is fine";
  EXPECT_FALSE(options.HasSessionKeys()) << "no built-in keys";
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // it is loaded.
  std::ofstream(DataDir() / "server.json") << R"({"sessionKey":"s3cret-one","refreshKey":"s3cret-two",
      "roles":{"device-1":"Moderator"},"startingChips":500,"inviteRewardsCount":7,
      "leaderboards":[{"id":"weekly","sortOrder":"asc","operator":"incr"}],"droppedReplies":["rewardsList"]})";
  ASSERT_TRUE(options.LoadSettingsFile(error)) << error;
  EXPECT_TRUE(options.HasSessionKeys());
  EXPECT_EQ(options.roles.at("device-1"), 2);
  EXPECT_EQ(options.startingChips, 500);
  EXPECT_EQ(options.inviteRewardsCount, 7);
  ASSERT_EQ(options.leaderboards.size(), 1u);
  EXPECT_TRUE(options.leaderboards[0].ascending);
  EXPECT_EQ(options.leaderboards[0].op, "incr");
  EXPECT_EQ(options.droppedReplies, (std::set<std::string>{"rewardsList"}));

  std::ofstream(DataDir() / "server.json") << R"({"sessionKey":"topsecret","minBet":0})";
  EXPECT_FALSE(options.LoadSettingsFile(error));
  EXPECT_EQ(error.find("topsecret"), std::string::npos) << "the message never quotes a key";
}

}  // namespace
}  // namespace server_test
