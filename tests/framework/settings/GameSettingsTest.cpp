/*
 * Reloads the built-in settings and checks their values, the two ad keys by length only.
 */
#include <gtest/gtest.h>

#include "framework/settings/GameSettings.h"
#include "tests/support/EngineTest.h"

namespace {

class GameSettingsTest : public testing_support::EngineTest {
 protected:
  // Current() is shared by all tests in the process, so it is reloaded before the base class tears
  // down, leaving later tests the built-in values.
  void TearDown() override {
    GameCore::GameSettings::Reload();
    EngineTest::TearDown();
  }
};

TEST_F(GameSettingsTest, TheBuiltInFileHoldsTheKeys) {
  GameCore::GameSettings::Reload();
  const auto& settings = GameCore::GameSettings::Current();
  EXPECT_EQ(settings.serverKey, "gamesrvkey");
  EXPECT_EQ(settings.serverPort, 443);
  EXPECT_EQ(settings.serverScheme, "https");
  EXPECT_EQ(settings.rewardedAdUnitId.size(), 16u);
  EXPECT_EQ(settings.adsSdkKey.size(), 86u);
  EXPECT_FALSE(settings.useDevelopmentHost);
  EXPECT_FALSE(log.ContainsFragment(settings.serverKey)) << "keys are never logged";
}

}  // namespace
