/*
 * Starts tweens that write a Transform's position, rotation and scale, advances the engine by hand
 * and compares what they leave on given frames. The expected numbers rest on a default step of
 * 1/60 s, so 0.5 s is 30 frames. Values on the way are compared with a tolerance, while many end
 * values are compared exactly, because a finished tween must land on its target and not just near
 * it. Later tests cover lookup by target or id, sequences that nest tweens, and the list of
 * targets still heading for a rest.
 */
#include "platform/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "tests/platform/tween/TweenTestSupport.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using tween_tests::FloatTo;
using tween_tests::Journal;
using tween_tests::Probe;

namespace {

class TransformTweensTest : public testing_support::EngineTest {
 protected:
  Transform* Make(const char* name, Transform* parent = nullptr) { return GameObject::Create(name, parent)->transform(); }
  // The angle is read back in the range 0 to 360, so a turn to -2.5 degrees shows as 357.5.
  static float Z(Transform* t) { return t->localEulerAngles().z; }
};

TEST_F(TransformTweensTest, MovesAndScales) {
  Transform* parent = Make("parent");
  parent->SetPosition({10, 0, 0});
  Transform* t = Make("child", parent);
  // Move aims at a world position: under a parent at x = 10 the end (20, 4, 0) is the local
  // position (10, 4, 0).
  TransformTweens::Move(t, {20, 4, 0}, 0.5f);
  TransformTweens::Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear);
  Engine::RunFrames(15);
  EXPECT_NEAR(t->localScale().x, 1.5f, 1e-5);
  Engine::RunFrames(15);
  EXPECT_EQ(t->position(), Vector3(20, 4, 0));
  EXPECT_EQ(t->localPosition(), Vector3(10, 4, 0));
  EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));

  // One axis only: the other axes keep what is written meanwhile.
  TransformTweens::LocalMoveX(t, 0, 1);
  TransformTweens::ScaleY(t, 3, 1);
  Engine::RunFrames(30);
  // Written halfway through, from outside the tweens. To keep these values, a one-axis tween has
  // to take the current vector on each write and replace just its own component.
  t->SetLocalPosition({t->localPosition().x, 7, 0});
  t->SetLocalScale({5, t->localScale().y, 5});
  Engine::RunFrames(30);
  EXPECT_EQ(t->localPosition(), Vector3(0, 7, 0));
  EXPECT_EQ(t->localScale(), Vector3(5, 3, 5));
}

TEST_F(TransformTweensTest, RotationTakesTheShorterWayAndEndsExactly) {
  Transform* t = Make("cell");
  t->SetLocalEulerAngles({0, 0, 5});
  TransformTweens::LocalRotate(t, {0, 0, -10}, 0.2f).SetEase(Ease::Linear);
  Engine::RunFrames(6);
  EXPECT_NEAR(Z(t), 357.5f, 1e-3);  // 5 -> -10 through 0, not round the long way
  Engine::RunFrames(6);
  EXPECT_EQ(t->localRotation(), Quaternion::Euler(0, 0, -10));

  t->SetLocalEulerAngles({0, 0, 350});
  TransformTweens::LocalRotate(t, {0, 0, 20}, 0.3f).SetEase(Ease::Linear);
  Engine::RunFrames(9);
  EXPECT_NEAR(Z(t), 5, 1e-3);
  Engine::RunFrames(9);
  EXPECT_NEAR(Z(t), 20, 1e-3);

  // More than half a turn goes the other way round.
  t->SetLocalEulerAngles({0, 0, 0});
  // The target is 205.71 degrees, so the shorter way is -154.29; half of that is -77.14, which
  // reads as 282.86.
  TransformTweens::LocalRotate(t, {0, 0, 4 * 51.42857f}, 0.2f).SetEase(Ease::Linear);
  Engine::RunFrames(6);
  EXPECT_NEAR(Z(t), 360 - 77.142855f, 1e-3);
}

TEST_F(TransformTweensTest, SpinsBeyond360) {
  Transform* spinner = Make("spinner");
  // This mode keeps whole turns, where the shorter way to 720 would be no turn at all. Frame 15 is
  // at 720 x 0.25 = 180, frame 45 at 540, which reads as 180 again.
  TransformTweens::LocalRotate(spinner, {0, 0, 720}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Transform* ring = Make("ring");
  // Relative adds -360 to the starting angle. Frame 15 is at -90, read as 270; frame 45 at -270,
  // read as 90; frame 105 is three quarters through the second loop and reads 90 again.
  TransformTweens::LocalRotate(ring, {0, 0, -360}, 1, RotateMode::FastBeyond360)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(-1);
  Engine::RunFrames(15);
  EXPECT_NEAR(Z(spinner), 180, 1e-2);
  EXPECT_NEAR(Z(ring), 270, 1e-2);
  Engine::RunFrames(30);
  EXPECT_NEAR(Z(spinner), 180, 1e-2);  // second turn
  EXPECT_NEAR(Z(ring), 90, 1e-2);
  Engine::RunFrames(60);
  EXPECT_NEAR(Z(ring), 90, 1e-2);  // loops every second
  EXPECT_TRUE(Tweens::IsTweening(ring));
}

TEST_F(TransformTweensTest, WheelStopSequenceTurnsOneWayAndRestsOnTarget) {
  // Six turns of 120 degrees, ever slower, then the approach of k segments:
  // each step to an absolute angle, the shorter way round.
  const float step = 51.42857f;
  // direction is the sign of the turn, segments the k of the approach, and rest the final angle
  // before the sign is applied. With k = 7 the approach is a full turn, 7 x 51.42857 = 360, so
  // rest is 0.
  struct Case {
    int direction, segments;
    float rest, seconds;
  };
  for (const Case c : {Case{-1, 7, 0, 9.6f}, Case{1, 3, 3 * step, 7.2f}, Case{1, 0, 0, 5.4f}}) {
    SCOPED_TRACE(testing::Message() << c.direction << " x " << c.segments);
    // Restarts the frame count, because restedOn is compared with an absolute frame number.
    Engine::Reset();
    Transform* wheel = Make("wheel");
    const float d = static_cast<float>(c.direction);
    Sequence s = Tweens::NewSequence();
    const float turns[][2] = {{120, 0.4f}, {240, 0.6f}, {360, 0.8f}, {120, 1.0f}, {240, 1.2f}, {360, 1.4f}};
    for (const auto& turn : turns)
      s.Append(TransformTweens::LocalRotate(wheel, {0, 0, turn[0] * d}, turn[1]).SetEase(Ease::Linear));
    // Time for one segment at the speed of the last turn, 51.42857 / 120 x 1.4 = 0.6 s, so the
    // wheel doesn't change speed when the approach starts.
    const float t = step / 120 * 1.4f;
    const int k = c.segments;
    if (k >= 1 && k <= 3) s.Append(TransformTweens::LocalRotate(wheel, {0, 0, step * k * d}, k * t).SetEase(Ease::Linear));
    // Split after three segments, 154.3 degrees, because a single step from 0 to four segments,
    // 205.7 degrees, would turn backwards. With k = 7 the second leg takes 4 x 0.6 = 2.4 s, for a
    // total of 5.4 + 1.8 + 2.4 = 9.6 s, and the loop below requires it to keep the direction.
    if (k >= 4) {
      s.Append(TransformTweens::LocalRotate(wheel, {0, 0, step * 3 * d}, 3 * t).SetEase(Ease::Linear));
      s.Append(TransformTweens::LocalRotate(wheel, {0, 0, step * k * d}, (k - 3) * t).SetEase(Ease::Linear));
    }
    int restedOn = -1;
    s.OnComplete([&] { restedOn = Time::frameCount(); });
    EXPECT_NEAR(s.Duration(), c.seconds, 1e-4);
    float previous = Z(wheel), turned = 0;
    for (int frame = 0; frame < 700; ++frame) {
      Engine::Step();
      // The signed difference hides the jump where the reading wraps at 360, so the sum counts
      // whole turns that the angle alone can't show. Multiplying by d makes progress positive for
      // both directions.
      const float delta = Mathf::DeltaAngle(previous, Z(wheel));
      EXPECT_GE(delta * d, -1e-3f) << "frame " << frame;
      turned += delta;
      previous = Z(wheel);
    }
    EXPECT_NEAR(turned * d, 720 + step * k, 0.05f);
    EXPECT_NEAR(Mathf::DeltaAngle(Z(wheel), c.rest * d), 0, 1e-3);
    // The small subtraction keeps float noise from being rounded up to an extra frame: 9.6 s must
    // give 576, not 577.
    EXPECT_EQ(restedOn, static_cast<int>(std::ceil(c.seconds * 60 - 1e-3)));
  }
}

TEST_F(TransformTweensTest, PunchesSwingOutAndBack) {
  Transform* t = Make("card");
  // No vibration, no elasticity: out in a third of the time, back in the rest.
  TransformTweens::PunchScale(t, {0.5f, 0.5f, 0.5f}, 0.75f, 0, 0);
  Engine::RunFrames(15);
  EXPECT_NEAR(t->localScale().x, 1.5f, 1e-3);
  Engine::RunFrames(30);
  EXPECT_EQ(t->localScale(), Vector3::one());

  // 10 swings a second over 0.3 s: out by p at 1/6, back by 2/3 p at 1/2, home at the end.
  t->SetLocalPosition({1, 2, 3});
  // From y = 2 with p = 3, frame 3 is at 2 + 3 = 5, frame 9 at 2 - 2 = 0, and frame 18 is back at
  // 2.
  TransformTweens::PunchPosition(t, {0, 3, 0}, 0.3f, 10, 1);
  Engine::RunFrames(3);
  EXPECT_NEAR(t->localPosition().y, 5, 1e-3);
  Engine::RunFrames(6);
  EXPECT_NEAR(t->localPosition().y, 0, 1e-3);
  Engine::RunFrames(9);
  EXPECT_EQ(t->localPosition(), Vector3(1, 2, 3));
}

TEST_F(TransformTweensTest, PathsPassThroughTheirPointsAtEvenSpeed) {
  const std::vector<Vector3> points = {{100, 0, 0}, {75, -15, 0}, {25, -15, 0}, {0, 0, 0}};
  CatmullRomPath path({points.begin(), points.end()});
  // Where between 0 and 1 the inner points lie isn't known beforehand, so the samples are searched
  // for the closest approach. The straight legs add up to about 108 units, so even samples lie
  // roughly 0.05 apart, finer than the tolerance of 0.1.
  float nearest1 = 1e9f, nearest2 = 1e9f;
  for (int i = 0; i <= 2000; ++i) {
    const Vector3 p = path.Evaluate(i / 2000.0);
    nearest1 = std::min(nearest1, Vector3::Distance(p, points[1]));
    nearest2 = std::min(nearest2, Vector3::Distance(p, points[2]));
  }
  EXPECT_LT(nearest1, 0.1f);
  EXPECT_LT(nearest2, 0.1f);
  EXPECT_EQ(path.Evaluate(0), points.front());
  EXPECT_EQ(path.Evaluate(1), points.back());

  // The coin is placed on the first point; the path starts there.
  Transform* coin = Make("coin");
  coin->SetPosition(points[0]);
  TransformTweens::Path(coin, points, 0.9f).SetEase(Ease::Linear);
  std::vector<float> steps;
  Vector3 previous = coin->position();
  for (int i = 0; i < 54; ++i) {
    Engine::Step();
    steps.push_back(Vector3::Distance(previous, coin->position()));
    previous = coin->position();
  }
  EXPECT_EQ(coin->position(), points.back());
  // The ratio doesn't depend on the path's length, and a frame without movement would make the
  // shortest step zero and fail the check.
  const auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
  EXPECT_LT(*hi / *lo, 1.08f);  // even as measured with 10 samples a segment

  // Back and forth forever along a local path.
  Transform* hand = Make("hand");
  const std::vector<Vector3> sway = {{45, -24, 0}, {24, -11, 0}, {36, -42, 0}, {46, 0, 0}, {34, 35, 0}, {24, -28, 0}};
  // The path begins at the hand's own local position, here the origin, not at the first listed
  // point. One loop ends on the last point, and the second brings the hand back to the origin.
  TransformTweens::LocalPath(hand, sway, 10).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  Engine::RunFor(10);
  EXPECT_EQ(hand->localPosition(), sway.back());
  Engine::RunFor(10);
  EXPECT_LT(Vector3::Distance(hand->localPosition(), Vector3::zero()), 1e-3f);
}

TEST_F(TransformTweensTest, KillAndQueryByTargetAndId) {
  Transform* a = Make("a");
  Transform* b = Make("b");
  Probe p;
  Tween onA = TransformTweens::Scale(a, 2.0f, 1);
  Sequence s = Tweens::NewSequence();
  // Nested tweens answer to their own target and id but don't count as playing: the 3 are onA, the
  // sequence and onB.
  s.Append(TransformTweens::LocalMoveX(a, 5, 1)).Join(FloatTo(p, 1, 1).SetId(7));
  Tween onB = TransformTweens::Scale(b, 2.0f, 1).SetId("grow");
  EXPECT_EQ(Tweens::PlayingCount(), 3);
  EXPECT_TRUE(Tweens::IsTweening(a));
  EXPECT_TRUE(Tweens::IsTweeningId(7));
  EXPECT_TRUE(Tweens::IsTweeningId("grow"));
  EXPECT_FALSE(Tweens::IsTweeningId("other"));
  Engine::RunFrames(30);

  EXPECT_EQ(Tweens::Kill(a), 2);  // also the one nested in the sequence
  EXPECT_FALSE(Tweens::IsTweening(a));
  EXPECT_TRUE(s.IsPlaying());
  const Vector3 held = a->localPosition();
  Engine::RunFrames(10);
  EXPECT_EQ(a->localPosition(), held);

  // A paused tween no longer counts as tweening, yet killing by id still finds it, and true takes
  // it to its end first.
  onB.Pause();
  EXPECT_FALSE(Tweens::IsTweeningId("grow"));
  EXPECT_EQ(Tweens::KillId("grow", true), 1);
  EXPECT_EQ(b->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(Tweens::KillId(7), 1);
  EXPECT_EQ(Tweens::PlayingCount(), 1);  // the sequence

  Probe q;
  FloatTo(q, 1, 1);
  EXPECT_EQ(Tweens::KillAll(true), 2);
  EXPECT_EQ(q.value, 1);
  EXPECT_EQ(Tweens::PlayingCount(), 0);
  EXPECT_FALSE(onA.IsActive());
}

// Timelines as the game's windows and slot presentation build them.

TEST_F(TransformTweensTest, PopInAndPopOut) {
  Transform* window = Make("window");
  window->SetLocalScale({0.45f, 0.45f, 0.45f});
  int appeared = -1, closed = -1;
  Sequence in = Tweens::NewSequence();
  // Insert returns the sequence, so OnComplete belongs to the sequence and not to the scale tween.
  // OutBack passes its end value before settling, which frame 6 of 12 catches.
  in.Insert(0, TransformTweens::Scale(window, 1.0f, 0.2f).SetEase(Ease::OutBack)).OnComplete([&] {
    appeared = Time::frameCount();
  });
  Engine::RunFrames(6);
  EXPECT_GT(window->localScale().x, 1.0f);  // overshoot
  Engine::RunFrames(6);
  EXPECT_EQ(appeared, 12);
  EXPECT_EQ(window->localScale(), Vector3::one());
  Sequence out = Tweens::NewSequence();
  out.Insert(0, TransformTweens::Scale(window, 0.45f, 0.2f).SetEase(Ease::InSine)).OnComplete([&] {
    closed = Time::frameCount();
  });
  Engine::RunFor(0.2);
  EXPECT_EQ(closed, 24);
  EXPECT_EQ(window->localScale(), Vector3(0.45f, 0.45f, 0.45f));
}

TEST_F(TransformTweensTest, WinWiggleEndsRestoredWhetherItRunsOutOrIsKilled) {
  for (bool kill : {false, true}) {
    SCOPED_TRACE(kill ? "killed" : "ran out");
    Transform* cell = Make("cell");
    int sorting = 1, ended = 0;
    Sequence s = Tweens::NewSequence();
    s.AppendCallback([&] { sorting = 3; })
        .Append(TransformTweens::Scale(cell, 1.1f, 0.5f))
        .Append(TransformTweens::LocalRotate(cell, {0, 0, 5}, 0.095f))
        .Append(TransformTweens::LocalRotate(cell, {0, 0, -10}, 0.19f))
        .Append(TransformTweens::LocalRotate(cell, {0, 0, 10}, 0.19f))
        .Append(TransformTweens::LocalRotate(cell, {0, 0, -10}, 0.19f))
        .Append(TransformTweens::LocalRotate(cell, {0, 0, 10}, 0.19f))
        .Append(TransformTweens::LocalRotate(cell, {0, 0, 0}, 0.095f))
        .Append(TransformTweens::Scale(cell, 1.0f, 0.5f))
        .OnComplete([&] {
          sorting = 1;
          ++ended;
        });
    // The callback takes no time: 0.5 + 0.095 + 4 x 0.19 + 0.095 + 0.5 = 1.95.
    EXPECT_NEAR(s.Duration(), 1.95f, 1e-5);
    // 40 frames are 0.667 s, inside the first swing to -10, which runs from 0.595 to 0.785 s. The
    // kill therefore meets an enlarged, turning cell and must still apply the steps that haven't
    // run.
    Engine::RunFrames(40);
    EXPECT_EQ(sorting, 3);
    if (kill) {
      s.Kill(true);
    } else {
      Engine::RunFrames(76);
      EXPECT_EQ(ended, 0);
      Engine::Step();  // frame 117: 1.95 s
    }
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(sorting, 1);
    EXPECT_EQ(cell->localScale(), Vector3::one());
    EXPECT_EQ(cell->localRotation(), Quaternion::identity());
    s.Kill(true);
    EXPECT_EQ(ended, 1);
  }
}

TEST_F(TransformTweensTest, CountUpAndFadeValueTweens) {
  int shown = -1;
  // The cast truncates: frame 1 gives 10 / 120 = 0.08 and shows 0, frame 60 shows 5. Starting at
  // -1 tells a shown 0 from a callback that never ran.
  Tweens::Float(0, 1, 2, [&](float progress) { shown = static_cast<int>(10 * progress); })
      .SetEase(Ease::Linear)
      .OnComplete([&] { shown = 10; });
  Engine::Step();
  EXPECT_EQ(shown, 0);
  Engine::RunFrames(59);
  EXPECT_EQ(shown, 5);
  Engine::RunFrames(60);
  EXPECT_EQ(shown, 10);

  // Fade in, hold, fade out; killed completed it ends at 0 at once.
  std::vector<float> fades;
  Sequence lines = Tweens::NewSequence();
  lines.Append(Tweens::Float(0, 1, 0.5f, [&](float x) { fades.push_back(x); }))
      .AppendInterval(0.6f)
      .Append(Tweens::Float(1, 0, 0.5f, [&](float x) { fades.push_back(x); }));
  // 0.667 s lies in the hold from 0.5 to 1.1 s, so the last value written is still the end of the
  // fade in.
  Engine::RunFrames(40);
  EXPECT_EQ(fades.back(), 1);
  lines.Kill(true);
  EXPECT_EQ(fades.back(), 0);
}

}  // namespace

namespace {

bool Lists(const std::vector<const Object*>& targets, const Object* target) {
  return std::find(targets.begin(), targets.end(), target) != targets.end();
}

TEST_F(TransformTweensTest, EndingTargetsAreWhatStillMovesTowardItsRest) {
  Transform* ending = Make("ending");
  Transform* endless = Make("endless");
  Transform* paused = Make("paused");
  Transform* nested = Make("nested");
  Transform* inLoop = Make("inLoop");
  Transform* gone = Make("gone");
  TransformTweens::Scale(ending, 2.0f, 1);
  TransformTweens::Scale(ending, 3.0f, 0.5f);
  TransformTweens::Scale(endless, 2.0f, 1).SetLoops(-1);
  TransformTweens::Scale(paused, 2.0f, 1).Pause();
  Sequence finite = Tweens::NewSequence();
  // The interval holds this scale back until 0.5 s, so it is still waiting when the list is taken.
  finite.AppendInterval(0.5f).Append(TransformTweens::Scale(nested, 2.0f, 0.5f));
  Sequence looping = Tweens::NewSequence();
  looping.Append(TransformTweens::Scale(inLoop, 2.0f, 0.5f)).SetLoops(-1);
  TransformTweens::Scale(gone, 2.0f, 1);
  Object::Destroy(gone->gameObject());
  Engine::RunFrames(2);

  const std::vector<const Object*> moving = Tweens::EndingTargets();
  EXPECT_EQ(std::count(moving.begin(), moving.end(), ending), 1) << "listed once";
  EXPECT_TRUE(Lists(moving, nested)) << "a part of a sequence that ends, also before its turn";
  for (const Object* still : {static_cast<const Object*>(endless), static_cast<const Object*>(paused),
                              static_cast<const Object*>(inLoop)})
    EXPECT_FALSE(Lists(moving, still));
  EXPECT_EQ(moving.size(), 2u) << "the destroyed target is not listed";

  // 62 frames in total outlast the longest finite tween of 60. The endless and paused ones remain
  // but must stay out of the list.
  Engine::RunFrames(60);
  EXPECT_TRUE(Tweens::EndingTargets().empty()) << "everything that ends has ended";
}

}  // namespace
