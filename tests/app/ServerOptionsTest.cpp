/*
 * Checks how command-line words become options, and how those options and the game settings
 * together choose the server. The first test covers parsing alone, with a non-empty error text as
 * the sign of failure. The second passes options and settings to ServerTarget::From.
 */
#include <gtest/gtest.h>

#include "app/cli/Options.h"
#include "app/game/ServerTarget.h"
#include "platform/net/client/Loopback.h"

namespace app_test {
namespace {

using App::Options;
using App::ServerTarget;

TEST(ServerOptionsTest, ServerAndOfflineAreRead) {
  auto parsed = Options::Parse({"--server", "127.0.0.1:7350"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.serverHost, "127.0.0.1");
  EXPECT_EQ(parsed.options.serverPort, 7350);
  parsed = Options::Parse({"--server=[::1]:9000"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.serverHost, "::1");
  EXPECT_TRUE(Options::Parse({"--offline"}).options.offline);

  // Ports 0 and 70000 fall outside 1 to 65535, and "8o" ends in a letter; --offline takes no value
  // and excludes --server.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--server"}, {"--server", "host"}, {"--server", "host:0"}, {"--server", "host:70000"},
        {"--server", ":80"}, {"--server", "a b:80"}, {"--server", "h/x:80"}, {"--server", "host:8o"},
        {"--offline=yes"}, {"--offline", "--server", "h:1"}})
    EXPECT_NE(Options::Parse(bad).error, "") << bad.back();
}

TEST(ServerOptionsTest, TheTargetComesFromTheLineElseTheSettings) {
  GameCore::GameSettings settings;
  settings.serverHost = "game.example.com";
  settings.serverPort = 443;
  settings.serverScheme = "https";
  Options o;
  ServerTarget t = ServerTarget::From(o, settings);
  EXPECT_EQ(t.host, "game.example.com");
  EXPECT_EQ(t.port, 443);
  EXPECT_EQ(t.scheme, "https");

  // The flag replaces host, port and scheme together, though the settings still hold the others.
  settings.useDevelopmentHost = true;
  t = ServerTarget::From(o, settings);
  EXPECT_EQ(t.host, "127.0.0.1");
  EXPECT_EQ(t.port, 7350);
  EXPECT_EQ(t.scheme, "http");

  o.serverHost = "play.example.org";
  o.serverPort = 8443;
  t = ServerTarget::From(o, settings);
  EXPECT_EQ(t.scheme, "https") << "plain http never leaves the machine";
  // These only look like loopback addresses; they are DNS names that can resolve anywhere, so a
  // test on the leading "127." would wrongly choose http.
  for (const char* name : {"127.example.org", "127.0.0.1.nip.io"}) {
    o.serverHost = name;
    EXPECT_EQ(ServerTarget::From(o, settings).scheme, "https") << name;
  }
  o.serverHost = "play.example.org";
  EXPECT_TRUE(t.Factory("key") != nullptr);

  o = Options();
  o.offline = true;
  t = ServerTarget::From(o, settings);
  EXPECT_TRUE(t.offline);
  EXPECT_FALSE(t.Factory("key"));
  EXPECT_TRUE(engine::net::IsLoopbackHost("localhost"));
  EXPECT_TRUE(engine::net::IsLoopbackHost("127.0.0.2"));
  EXPECT_FALSE(engine::net::IsLoopbackHost("10.0.0.1"));
}

}  // namespace
}  // namespace app_test
