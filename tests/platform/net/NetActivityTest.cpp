// Requests in flight as the scripted front end waits for them.
#include <gtest/gtest.h>

#include "platform/net/client/NetActivity.h"

namespace {

using engine::net::NetActivity;

TEST(NetActivityTest, ATokenCountsWhileItLives) {
  ASSERT_EQ(NetActivity::Pending(), 0);
  auto token = NetActivity::Begin();
  auto copy = token;
  EXPECT_EQ(NetActivity::Pending(), 1);
  EXPECT_FALSE(NetActivity::WaitIdle(0));
  token.reset();
  EXPECT_EQ(NetActivity::Pending(), 1);
  copy.reset();
  EXPECT_EQ(NetActivity::Pending(), 0);
  EXPECT_TRUE(NetActivity::WaitIdle(0));
}

TEST(NetActivityTest, ATimedTokenCountsOnlyUntilItsDeadline) {
  auto longWait = NetActivity::BeginFor(600);
  auto expired = NetActivity::BeginFor(0);
  EXPECT_EQ(NetActivity::Pending(), 1);
  EXPECT_FALSE(NetActivity::WaitIdle(0));
  longWait.reset();
  // The expired one no longer holds anyone back, though it still lives.
  EXPECT_EQ(NetActivity::Pending(), 0);
  EXPECT_TRUE(NetActivity::WaitIdle(0));
  expired.reset();
  EXPECT_EQ(NetActivity::Pending(), 0);
}

}  // namespace
