// The server's log: warnings and errors reach the file at once; info lines
// when the server's thread has done the work in hand.
#include "server/core/ServerLog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/EngineTest.h"

namespace server_test {
namespace {

class ServerLogTest : public testing_support::EngineTest {
 protected:
  std::string File() const {
    std::ifstream in(DataDir() / "server.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool Has(const std::string& text) const { return File().find(text) != std::string::npos; }
};

TEST_F(ServerLogTest, InfoLinesWaitForTheFlushWarningsDoNot) {
  DevServer::ServerLog log;
  ASSERT_TRUE(log.Open((DataDir() / "server.log").string()));
  int scheduled = 0;
  log.SetFlushScheduler([&] { ++scheduled; });

  log.Info("first info");
  log.Info("second info");
  EXPECT_EQ(scheduled, 1) << "one flush for the batch";
  EXPECT_FALSE(Has("first info")) << "held until the work in hand is done";
  log.Warning("a warning");
  EXPECT_TRUE(Has("WARN a warning")) << "at once, and the lines before it with it";
  EXPECT_TRUE(Has("INFO first info"));

  log.Info("third info");
  EXPECT_EQ(scheduled, 1) << "the batch's flush is still to come";
  log.Flush();
  EXPECT_TRUE(Has("INFO third info"));
  log.Info("fourth info");
  EXPECT_EQ(scheduled, 2) << "a new batch after the flush";
  log.Error("an\nerror");
  EXPECT_TRUE(Has("ERROR an error\n")) << "one line";

  // Without a scheduler (the server stopped) every line is written at once.
  log.SetFlushScheduler(nullptr);
  EXPECT_TRUE(Has("INFO fourth info"));
  log.Info("after the stop");
  EXPECT_TRUE(Has("INFO after the stop"));
  EXPECT_EQ(scheduled, 2);
}

}  // namespace
}  // namespace server_test
