/*
 * Compares Easing::Evaluate with known values at three inner points, then checks that each listed
 * curve gives exactly 0 and 1 at and beyond its ends, and how far the Back curves leave that
 * range.
 */
#include "platform/tween/Easing.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/Tweens.h"

using namespace engine;

namespace {

struct EaseCase {
  Ease ease;
  double at25, at50, at75;
};

TEST(EasingTest, CurvesAtFixedPoints) {
  // In and Out curves mirror each other, Out(t) = 1 - In(1 - t): InQuad at 0.25 is 0.0625, so
  // OutQuad at 0.75 is 0.9375. InBack at 0.5 is 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975.
  const std::vector<EaseCase> cases = {
      {Ease::Linear, 0.25, 0.5, 0.75},
      {Ease::InSine, 0.0761205, 0.2928932, 0.6173166},
      {Ease::OutSine, 0.3826834, 0.7071068, 0.9238795},
      {Ease::InOutSine, 0.1464466, 0.5, 0.8535534},
      {Ease::InQuad, 0.0625, 0.25, 0.5625},
      {Ease::OutQuad, 0.4375, 0.75, 0.9375},
      {Ease::InOutQuad, 0.125, 0.5, 0.875},
      {Ease::InCubic, 0.015625, 0.125, 0.421875},
      {Ease::OutCubic, 0.578125, 0.875, 0.984375},
      {Ease::InOutCubic, 0.0625, 0.5, 0.9375},
      {Ease::InOutQuart, 0.03125, 0.5, 0.96875},
      {Ease::InBack, -0.0641366, -0.0876975, 0.1825903},
      {Ease::OutBack, 0.8174097, 1.0876975, 1.0641366},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0.25), c.at25, 1e-6);
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5), c.at50, 1e-6);
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0.75), c.at75, 1e-6);
    // Exact at and beyond both ends.
    EXPECT_EQ(Easing::Evaluate(c.ease, 0), 0.0);
    EXPECT_EQ(Easing::Evaluate(c.ease, 1), 1.0);
    EXPECT_EQ(Easing::Evaluate(c.ease, -0.5), 0.0);
    EXPECT_EQ(Easing::Evaluate(c.ease, 1.5), 1.0);
  }
}

TEST(EasingTest, BackCurvesOvershootByTheStandardAmount) {
  // OutBack peaks at about 1.1 with overshoot 1.70158; InBack dips to about -0.1.
  double peak = 0, dip = 0;
  // Steps of 0.001 come close enough to each extreme for the tolerance below.
  for (int i = 0; i <= 1000; ++i) {
    peak = std::max(peak, Easing::Evaluate(Ease::OutBack, i / 1000.0));
    dip = std::min(dip, Easing::Evaluate(Ease::InBack, i / 1000.0));
  }
  EXPECT_NEAR(peak, 1.1, 0.001);
  EXPECT_NEAR(dip, -0.1, 0.001);
}

TEST(EasingTest, DefaultEaseIsOutQuad) { EXPECT_EQ(Tweens::DefaultEase, Ease::OutQuad); }

}  // namespace
