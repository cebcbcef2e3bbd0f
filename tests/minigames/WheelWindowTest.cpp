/*
 * Drives the wheel window through paid spins, video spins and the return of stored spins over
 * time. A test replaces the configuration and the saved attempts first, opens the window, starts a
 * spin by a tap or a direct call, and then runs the engine until the wheel rests. The outcome is
 * read from several places that have to agree: the wheel's angle, the wallet, the saved attempts,
 * the spin count and the labels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "minigames/wheel/LightbulbController.h"
#include "minigames/wheel/WheelWindow.h"
#include "tests/minigames/support/MinigamesTest.h"

namespace minigames_test {
namespace {

using UI::Windows::Wheel::LightbulbController;
using UI::Windows::Wheel::WheelAttemptData;
using UI::Windows::Wheel::WheelWindow;

// Adds up to 5.45 seconds. Tests run the engine this long to get past the end of a spin and its
// payout, so it must not be shorter than the wheel's own timing.
constexpr double SpinSeconds = 4 + 2 * 0.5 + 0.25 + 0.2;

// Eight sectors; sector i pays i + 1 crystals.
std::string CrystalWheel(int resetInHours = 4, int spinPrice = 20, int spinsCount = 3) {
  // The amounts differ from sector to sector, so the balance after a spin tells which one was
  // paid: with 100 crystals and a price of 20, a final balance of 83 means sector 2.
  std::string rewards;
  for (int i = 0; i < 8; ++i)
    rewards += std::string(i ? "," : "") + R"({"type":2,"subtype":2,"amount":")" + std::to_string(i + 1) + R"("})";
  return R"({"rewards":[)" + rewards + R"(],"resetInHours":)" + std::to_string(resetInHours) + R"(,"spinPrice":)" +
         std::to_string(spinPrice) + R"(,"spinsCount":)" + std::to_string(spinsCount) + R"(,"defaultReward":"500"})";
}

// The sector the wheel rests on: its angle is -(45 (s + 0.5)) modulo 360.
int RestingSector(float z) {
  // For sector 2 the wheel rests at -112.5, read back as 247.5: 720 - 247.5 is 472.5, modulo 360
  // that is 112.5, over 45 it is 2.5, and less the half it is 2. The rounding absorbs small errors
  // of the angle.
  const float sector = std::fmod(360.f - z + 360.f, 360.f) / 45.f - 0.5f;
  return static_cast<int>(std::lround(sector)) % 8;
}

class WheelWindowTest : public MinigamesTest {
 protected:
  // Uses EXPECT because a helper that returns a value cannot use ASSERT. A null window is passed
  // on, and the tests stop on it themselves.
  WheelWindow* OpenWheel() {
    WheelWindow* wheel = Open<WheelWindow>("WheelWindow");
    EXPECT_NE(wheel, nullptr);
    return wheel;
  }
  void StoreAttempts(int attempts, engine::DateTime countdownStarted) {
    auto data = std::make_shared<WheelAttemptData>();
    data->attemptsCount = attempts;
    data->countdownStarted = countdownStarted;
    storage->PutData(DataStorageKeys::WheelCountdown, serial::ObjectRef(data));
  }
  static std::string Text(const engine::Ref<engine::ui::Text>& label) { return label ? label->text() : "<none>"; }
};

TEST_F(WheelWindowTest, OpeningStoresFullSpinsAndLabelsEverySector) {
  WheelWindow* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  std::shared_ptr<WheelAttemptData> stored;
  ASSERT_TRUE(storage->TryGetData(DataStorageKeys::WheelCountdown, stored));
  // Compares pointers: the storage and the window share one object, so a change the window makes
  // to it is visible in what is stored.
  ASSERT_EQ(stored, wheel->SaveData());
  EXPECT_EQ(stored->attemptsCount, 3);
  EXPECT_EQ(Text(wheel->attempts), "Video spins 3/3");
  EXPECT_EQ(Text(wheel->spinPrice), "Spin for 20");
  EXPECT_EQ(wheel->spinForCoins->gemsAmount, BigInteger(20));
  EXPECT_EQ(Text(wheel->timeLeft), "");

  // The built-in wheel: 600 s of coins, a chest, 10 crystals, 30 minutes, ...
  const auto& sectors = wheel->WheelRewardInstances();
  ASSERT_EQ(sectors.size(), 8u);
  for (size_t i = 0; i < sectors.size(); ++i) {
    ASSERT_TRUE(sectors[i]) << i;
    EXPECT_NEAR(sectors[i]->transform()->localEulerAngles().z, 45.f * (static_cast<float>(i) + 0.5f), 0.01f) << i;
    EXPECT_EQ(sectors[i]->highlight->color().a, 0.f);
  }
  EXPECT_EQ(sectors[0]->text->text(), "500");  // no rooms yet: the floor defaultReward
  EXPECT_EQ(sectors[1]->text->text(), "Chest");
  EXPECT_EQ(sectors[2]->text->text(), "10");
  EXPECT_EQ(sectors[3]->text->text(), "30 min");
}

TEST_F(WheelWindowTest, PaidSpinChargesOnceTurnsToTheDrawnSectorAndPaysIt) {
  configs->SetLocalConfig("WheelConfig", CrystalWheel());
  SetCrystals(100);
  Recorder<Signals::BonusReceivedSignal> bonuses(*bus);
  WheelWindow* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);

  ASSERT_TRUE(Tap(wheel->spinForCoins.get()));
  EXPECT_EQ(Crystals(), BigInteger(80));
  EXPECT_EQ(StoredInt(DataStorageKeys::WheelSpinCount), 1);
  EXPECT_TRUE(log.Contains("Ad completed"));
  EXPECT_TRUE(wheel->IsSpinning());
  // Taps while it turns do nothing.
  Tap(wheel->spinForCoins.get());
  wheel->SpinWheelForGems();
  EXPECT_EQ(Crystals(), BigInteger(80));

  engine::Engine::RunFor(SpinSeconds);
  EXPECT_FALSE(wheel->IsSpinning());
  const int sector = RestingSector(wheel->wheel->localEulerAngles().z);
  EXPECT_EQ(Crystals(), BigInteger(80 + sector + 1));
  EXPECT_EQ(Text(wheel->resultText), "You won: " + std::to_string(sector + 1));
  EXPECT_EQ(bonuses.count(), 1u);
  EXPECT_EQ(wheel->SaveData()->attemptsCount, 3);  // a paid spin keeps the video spins
  EXPECT_EQ(StoredInt(DataStorageKeys::WheelSpinCount), 1);
}

TEST_F(WheelWindowTest, ASecondPaidRequestInTheSameFrameIsRefused) {
  configs->SetLocalConfig("WheelConfig", CrystalWheel());
  SetCrystals(100);
  WheelWindow* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  wheel->SpinWheelForGems();
  // No frame runs between the two calls, so the first has to block the second at once; otherwise
  // 40 crystals would be charged and the count would be 2.
  wheel->SpinWheelForGems();
  EXPECT_EQ(Crystals(), BigInteger(80));
  EXPECT_EQ(StoredInt(DataStorageKeys::WheelSpinCount), 1);
  engine::Engine::RunFor(SpinSeconds);
  EXPECT_LE(Crystals(), BigInteger(88));  // one sector paid
}

TEST_F(WheelWindowTest, TooFewCrystalsSpinsNothing) {
  SetCrystals(19);
  WheelWindow* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  wheel->SpinWheelForGems();
  EXPECT_TRUE(log.Contains("Not enough currency for spin"));
  engine::Engine::RunFrames(2);
  EXPECT_FALSE(wheel->IsSpinning());
  EXPECT_EQ(Crystals(), BigInteger(19));
  EXPECT_EQ(StoredInt(DataStorageKeys::WheelSpinCount), 0);
}

TEST_F(WheelWindowTest, FixedTurnCountTurnsExactlyThatFar) {
  configs->SetLocalConfig("WheelConfig", CrystalWheel());
  SetCrystals(100);
  WheelWindow* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  // Equal limits leave no choice in the number of full turns, so just the drawn sector varies.
  wheel->spinTimesMin = wheel->spinTimesMax = 2;
  wheel->SpinWheelForGems();
  // Unwrap the angle frame by frame: each frame turns less than half a turn.
  float last = wheel->wheel->localEulerAngles().z;
  double turned = 0;
  // The first two frames are stepped even if the wheel does not report a spin yet. The limit of
  // 600 frames ends the loop if the spin does not.
  for (int frame = 0; frame < 600 && (wheel->IsSpinning() || frame < 2); ++frame) {
    engine::Engine::Step();
    const float now = wheel->wheel->localEulerAngles().z;
    double delta = now - last;
    // A step from 10 to 350 gives 340 but is really a turn of -20; taking off a full circle
    // corrects it.
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    turned += delta;
    last = now;
  }
  const int sector = static_cast<int>(Crystals().ToInt32()) - 80 - 1;
  // With a balance of 83 the sector is 2 and the way is 720 + 112.5, so the sum is -832.5: the
  // wheel turns towards negative angles.
  EXPECT_NEAR(turned, -(2 * 360.0 + 45.0 * (sector + 0.5)), 0.5);
}

TEST_F(WheelWindowTest, VideoSpinUsesAStoredSpinWhenTheRewardIsPaid) {
  configs->SetLocalConfig("WheelConfig", CrystalWheel());
  StoreAttempts(1, engine::DateTime::Now());
  StartAds();
  WheelWindow* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  engine::Engine::RunFrames(1);
  ASSERT_TRUE(wheel->spinButton->IsInteractable());

  ASSERT_TRUE(Tap(wheel->spinButton.get()));
  FinishAd();
  EXPECT_TRUE(wheel->IsSpinning());
  EXPECT_EQ(StoredInt(DataStorageKeys::WheelSpinCount), 1);
  // The stored spin is still shown while the wheel turns. It is gone once the spin has ended, as
  // the 0/3 below shows.
  EXPECT_EQ(Text(wheel->attempts), "Video spins 1/3");
  engine::Engine::RunFor(SpinSeconds);
  EXPECT_FALSE(wheel->IsSpinning());
  EXPECT_EQ(wheel->SaveData()->attemptsCount, 0);
  EXPECT_EQ(Text(wheel->attempts), "Video spins 0/3");
  EXPECT_GT(Crystals(), BigInteger(0));
}

TEST_F(WheelWindowTest, AVideoStartedElsewhereDoesNotSpinTheWheel) {
  StartAds();
  WheelWindow* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  // This ad is shown without the wheel's button, and the signal is then fired by hand as well. The
  // window has to ignore both, since it did not ask for a video.
  videoAd->Show([] {});
  FinishAd();
  bus->Fire(Signals::OnAdWatchedSignal{});
  engine::Engine::RunFrames(2);
  EXPECT_FALSE(wheel->IsSpinning());
  EXPECT_EQ(StoredInt(DataStorageKeys::WheelSpinCount), 0);
  EXPECT_EQ(wheel->SaveData()->attemptsCount, 3);
}

TEST_F(WheelWindowTest, WithoutStoredSpinsTheVideoButtonIsGreyedAndPaidSpinsStillWork) {
  configs->SetLocalConfig("WheelConfig", CrystalWheel());
  StoreAttempts(0, engine::DateTime::Now());
  StartAds();
  SetCrystals(20);
  WheelWindow* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  EXPECT_FALSE(wheel->spinButton->IsInteractable());
  EXPECT_EQ(wheel->spinButtonImages[0]->material(), wheel->disabledMaterial);
  // Called directly because the button is disabled: the window has to check the stored spins
  // itself before it shows an ad.
  wheel->OnSpinClick();
  EXPECT_FALSE(engine::AdMediation::IsShowing());

  ASSERT_TRUE(Tap(wheel->spinForCoins.get()));
  engine::Engine::RunFor(SpinSeconds);
  EXPECT_EQ(wheel->SaveData()->attemptsCount, 0);
  EXPECT_EQ(StoredInt(DataStorageKeys::WheelSpinCount), 1);
  EXPECT_GT(Crystals(), BigInteger(0));
}

TEST_F(WheelWindowTest, CloseIsIgnoredWhileTheWheelTurns) {
  configs->SetLocalConfig("WheelConfig", CrystalWheel());
  SetCrystals(20);
  WheelWindow* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  wheel->SpinWheelForGems();
  wheel->Close();
  // One second is well inside the 5.45 of a spin, so the window must still be there. After the
  // spin, half a second is allowed for closing.
  engine::Engine::RunFor(1);
  EXPECT_TRUE(IsOpen("WheelWindow"));
  engine::Engine::RunFor(SpinSeconds);
  wheel->Close();
  engine::Engine::RunFor(0.5);
  EXPECT_FALSE(IsOpen("WheelWindow"));
}

TEST_F(WheelWindowTest, StoredSpinsComeBackOnePeriodAfterAnother) {
  const engine::DateTime now = engine::DateTime::Now();
  // One and a half periods ago: one spin back at once, half a period to the next.
  StoreAttempts(1, now - engine::TimeSpan::FromHours(6));
  WheelWindow* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  // The period is four hours. Six hours bring back one spin, 1 + 1 = 2, and leave two hours gone
  // of the next period, so two remain. The label has lost a second to the frames run while
  // opening.
  EXPECT_EQ(wheel->SaveData()->attemptsCount, 2);
  EXPECT_EQ(Text(wheel->timeLeft), "Opens in 01:59:59");

  // Two hours later the next one; then full, and the period is held at the present.
  engine::Clock::Advance(engine::TimeSpan::FromHours(2));
  engine::Engine::RunFrames(2);
  EXPECT_EQ(wheel->SaveData()->attemptsCount, 3);
  EXPECT_EQ(Text(wheel->timeLeft), "");
  EXPECT_EQ(Text(wheel->attempts), "Video spins 3/3");
  EXPECT_GE(wheel->SaveData()->countdownStarted, now + engine::TimeSpan::FromHours(2));
}

TEST_F(WheelWindowTest, AfterDaysAwayTheSpinsCatchUpOnePerFrameUntilFull) {
  // Three days hold 18 periods of four hours, but the count has to stop at 3.
  StoreAttempts(0, engine::DateTime::Now() - engine::TimeSpan::FromDays(3));
  WheelWindow* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  engine::Engine::RunFrames(3);
  EXPECT_EQ(wheel->SaveData()->attemptsCount, 3);
  std::shared_ptr<WheelAttemptData> stored;
  ASSERT_TRUE(storage->TryGetData(DataStorageKeys::WheelCountdown, stored));
  EXPECT_EQ(stored->attemptsCount, 3);
}

TEST_F(WheelWindowTest, TheTimerCountsWholeDaysInTheHours) {
  configs->SetLocalConfig("WheelConfig", CrystalWheel(30));
  StoreAttempts(0, engine::DateTime::Now());
  WheelWindow* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(Text(wheel->timeLeft), "Opens in 29:59:59");
}

TEST(WheelTimerFormat, TotalHoursAndNeverNegative) {
  struct Case {
    engine::TimeSpan left;
    const char* text;
  };
  // Days are folded into the hours: 7 * 24 + 23 is 191. A negative rest reads as zero.
  const Case cases[] = {
      {engine::TimeSpan(0, 0, 0, 0), "00:00:00"},
      {engine::TimeSpan(0, 3, 4, 5), "03:04:05"},
      {engine::TimeSpan(1, 0, 0, 1), "24:00:01"},
      {engine::TimeSpan(7, 23, 59, 59), "191:59:59"},
      {engine::TimeSpan(0, 0, 0, -5), "00:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(WheelWindow::FormatTimeLeft(c.left), c.text) << c.text;
}

TEST_F(WheelWindowTest, AClockSetBackRestartsThePeriodInsteadOfLengtheningIt) {
  StoreAttempts(1, engine::DateTime::Now() + engine::TimeSpan::FromDays(5));
  WheelWindow* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->SaveData()->attemptsCount, 1);
  // Counted from a start five days ahead, the wait would be 124 hours. Restarting the period at
  // the present gives the ordinary four.
  EXPECT_EQ(Text(wheel->timeLeft), "Opens in 03:59:59");
  EXPECT_LE(wheel->SaveData()->countdownStarted, engine::DateTime::Now());
}

TEST_F(WheelWindowTest, WithoutAConfigurationTheWheelStaysStill) {
  configs->SetLocalConfig("WheelConfig", "");
  SetCrystals(100);
  WheelWindow* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(log.Contains("[WheelWindow] No configuration WheelConfig"));
  // Both ways to spin are called directly and with enough crystals at hand, so neither a button
  // nor the price explains why nothing turns.
  wheel->SpinWheelForGems();
  wheel->OnSpinClick();
  engine::Engine::RunFrames(2);
  EXPECT_FALSE(wheel->IsSpinning());
  EXPECT_FALSE(wheel->spinForCoins->IsInteractable());
  EXPECT_EQ(Crystals(), BigInteger(100));
  wheel->Close();
  engine::Engine::RunFor(0.5);
  EXPECT_FALSE(IsOpen("WheelWindow"));
}

TEST_F(WheelWindowTest, ChaseLightsFollowTheWheelsSegment) {
  WheelWindow* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  auto* lights = wheel->GetComponentInChildren<LightbulbController>();
  ASSERT_NE(lights, nullptr);
  const auto lit = [&](size_t i) { return lights->lightbulbs[i]->gameObject()->activeSelf(); };
  struct Case {
    float z;
    bool oddLit;
  };
  // The angle is set by hand, without a spin. Bulbs 0 and 1 have to be in opposite states at all
  // five angles, with bulb 1 lit at 0 and 40.
  for (const Case c : {Case{0, true}, Case{10, false}, Case{30, false}, Case{40, true}, Case{75, false}}) {
    wheel->wheel->SetLocalEulerAngles({0, 0, c.z});
    engine::Engine::RunFrames(1);
    EXPECT_EQ(lit(1), c.oddLit) << c.z;
    EXPECT_EQ(lit(0), !c.oddLit) << c.z;
  }
}

}  // namespace
}  // namespace minigames_test
