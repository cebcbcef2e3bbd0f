// The critically damped smoothing of Mathf.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/math/Mathf.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Mathf;

// The three steps run the same 12 iterations, so they cover different spans: 12/60 = 0.2 s at the
// finest and 1.2 s at the coarsest.
TEST(MathfSmoothDampTest, FollowsTheSpringFromRest) {
  // From rest the offset decays as (1 + w t) e^(-w t), w = 2 / smoothTime,
  // whatever the step.
  const float smoothTime = 0.15f;
  const float w = 2.0f / smoothTime;
  for (float step : {1.0f / 60.0f, 1.0f / 30.0f, 0.1f}) {
    float value = 0, velocity = 0;
    float t = 0;
    for (int i = 0; i < 12; ++i) {
      // The velocity is read and written through the reference, so it has to be carried from call
      // to call. Starting each step from zero speed would fall behind the closed curve.
      value = Mathf::SmoothDamp(value, 25.0f, velocity, smoothTime, std::numeric_limits<float>::infinity(), step);
      t += step;
      const float expected = 25.0f * (1.0f - (1.0f + w * t) * std::exp(-w * t));
      EXPECT_NEAR(value, expected, 1e-3f) << "step " << step << " at " << t;
    }
    EXPECT_GT(velocity, 0.0f);
  }
}

TEST(MathfSmoothDampTest, NeverPassesTheTargetAndStopsThere) {
  // Thrown at the target fast, it stops on it instead of overshooting.
  float value = 0, velocity = 500;
  // Left alone the spring would fly past: with w = 4 the offset after 0.1 s is (-1 + (500 - 4) *
  // 0.1) * e^-0.4, about +32.6. The clamp puts the value on the target and clears the velocity,
  // hence the exact comparisons.
  value = Mathf::SmoothDamp(value, 1.0f, velocity, 0.5f, std::numeric_limits<float>::infinity(), 0.1f);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(velocity, 0.0f);
  // Downward alike.
  value = 10;
  velocity = -500;
  value = Mathf::SmoothDamp(value, 9.0f, velocity, 0.5f, std::numeric_limits<float>::infinity(), 0.1f);
  EXPECT_EQ(value, 9.0f);
}

TEST(MathfSmoothDampTest, MaxSpeedCapsThePullAndNoTimeChangesNothing) {
  float free = 0, freeVelocity = 0, capped = 0, cappedVelocity = 0;
  free = Mathf::SmoothDamp(free, 100.0f, freeVelocity, 0.2f, std::numeric_limits<float>::infinity(), 0.05f);
  capped = Mathf::SmoothDamp(capped, 100.0f, cappedVelocity, 0.2f, 10.0f, 0.05f);
  EXPECT_LT(capped, free);
  EXPECT_LT(cappedVelocity, 10.0f + 1e-4f);

  float velocity = 3;
  // A zero step must hand back value and velocity untouched, even with a low speed cap. A speed
  // computed as distance over time would be 0/0 here.
  EXPECT_EQ(Mathf::SmoothDamp(4.0f, 8.0f, velocity, 0.2f, 1.0f, 0.0f), 4.0f);
  EXPECT_EQ(velocity, 3.0f);
}

class MathfFrameTest : public testing_support::EngineTest {};

TEST_F(MathfFrameTest, TheShortFormStepsByTheFrameTime) {
  // The step must come first, because it sets the frame time that both calls below depend on.
  engine::Engine::Step(0.1);
  float a = 0, va = 0, b = 0, vb = 0;
  a = Mathf::SmoothDamp(a, 5.0f, va, 0.3f);
  b = Mathf::SmoothDamp(b, 5.0f, vb, 0.3f, std::numeric_limits<float>::infinity(), engine::Time::deltaTime());
  EXPECT_FLOAT_EQ(a, b);
  // Without this, two results stuck at zero would also count as equal.
  EXPECT_GT(a, 0.0f);
}

}  // namespace
