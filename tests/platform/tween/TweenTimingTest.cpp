/*
 * Checks when a tween advances, ends and calls back, by stepping the engine and comparing values,
 * frame numbers and callback counts. The tweened values are plain floats reached through a getter
 * and a setter, and a count of the writes shows whether an ended tween still writes. Many expected
 * frame numbers are absolute, so they depend on a frame count that starts at zero. A tween runs
 * through an optional delay and its loops to completion and is then killed, unless auto-kill is
 * off; pausing, killing, destroying the target or resetting the engine cuts that path short in
 * different ways.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"
#include "tests/platform/tween/TweenTestSupport.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using tween_tests::FloatTo;
using tween_tests::Journal;
using tween_tests::Probe;

namespace {

class TweenTimingTest : public testing_support::EngineTest {};

TEST_F(TweenTimingTest, EndsExactlyOnTheFrameThatReachesTheDuration) {
  struct Case {
    float duration;
    double frame;
    int frames;  // the frame on which elapsed >= duration
  };
  // The frame is the duration divided by the step, rounded up: 0.25 s at 0.1 s a frame ends on
  // frame 3, and 0.21 s at 60 fps is 12.6, so 13. As a double, 0.2f is slightly above 0.2, so a
  // strict comparison with the summed frame times could end one frame late.
  const Case cases[] = {{0.2f, 1 / 60.0, 12}, {0.5f, 1 / 60.0, 30}, {1.0f, 1 / 30.0, 30}, {0.35f, 1 / 60.0, 21},
                        {0.1f, 1 / 50.0, 5},  {0.25f, 0.1, 3},      {1.95f, 1 / 60.0, 117}, {0.21f, 1 / 60.0, 13}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.duration << " s at " << 1 / c.frame << " fps");
    Engine::Reset();
    // Neither 0.1 nor 0.7 has an exact float form, so start plus difference may round to a
    // neighbour of 0.7f. The exact comparison below calls for the end value itself to be written.
    Probe p{0.1f};
    int completedOn = -1;
    Tween t = FloatTo(p, 0.7f, c.duration).OnComplete([&] { completedOn = Time::frameCount(); });
    Engine::RunFrames(c.frames - 1, c.frame);
    EXPECT_LT(p.value, 0.7f);
    EXPECT_EQ(completedOn, -1);
    Engine::Step(c.frame);
    EXPECT_EQ(p.value, 0.7f);  // exactly
    EXPECT_EQ(completedOn, c.frames);
    EXPECT_FALSE(t.IsActive());
    const int writes = p.writes;
    Engine::RunFrames(5, c.frame);
    EXPECT_EQ(p.writes, writes);
  }
}

TEST_F(TweenTimingTest, ValuesFollowTheEaseWithOutQuadByDefault) {
  Probe linear, byDefault, inOutSine;
  FloatTo(linear, 1, 1);
  Tweens::To(
      nullptr, [&] { return byDefault.value; }, [&](float v) { byDefault.value = v; }, 1.0f, 1.0f);
  FloatTo(inOutSine, 1, 1).SetEase(Ease::InOutSine);
  // At a quarter of the time OutQuad gives 1 - 0.75 x 0.75 = 0.4375 and InOutSine (1 - cos 45°) /
  // 2 = 0.1464; at half, OutQuad gives 0.75.
  Engine::RunFrames(15);
  EXPECT_NEAR(linear.value, 0.25f, 1e-5);
  EXPECT_NEAR(byDefault.value, 0.4375f, 1e-5);
  EXPECT_NEAR(inOutSine.value, 0.1464466f, 1e-5);
  Engine::RunFrames(15);
  EXPECT_NEAR(byDefault.value, 0.75f, 1e-5);
}

TEST_F(TweenTimingTest, AdvancesFromTheFrameAfterItWasMade) {
  struct Maker : Behaviour {
    Probe* probe = nullptr;
    void Update() override {
      // Made on frame 1, it moves by 1 a frame on frames 2, 3 and 4.
      if (Time::frameCount() == 1) FloatTo(*probe, 3, 3 / 60.0f);
    }
  };
  Probe p;
  // The probe is set before the first step, because Update uses the pointer without a null check.
  GameObject::Create("maker")->AddComponent<Maker>()->probe = &p;
  Engine::Step();  // made during this frame's Update: not advanced yet
  EXPECT_EQ(p.writes, 0);
  Engine::Step();
  EXPECT_NEAR(p.value, 1, 1e-5);
  Engine::RunFrames(2);
  EXPECT_EQ(p.value, 3);

  // A tween made in OnComplete also waits for the next frame: nothing of the
  // frame's time carries over into it.
  Probe first, second;
  int secondDone = -1;
  const int start = Time::frameCount();
  // first ends on frame start + 2 and makes second there, so second is halfway on start + 3 and
  // done on start + 4.
  FloatTo(first, 1, 2 / 60.0f).OnComplete([&] {
    FloatTo(second, 1, 2 / 60.0f).OnComplete([&] { secondDone = Time::frameCount() - start; });
  });
  Engine::RunFrames(3);
  EXPECT_NEAR(second.value, 0.5f, 1e-5);
  Engine::Step();
  EXPECT_EQ(secondDone, 4);
}

TEST_F(TweenTimingTest, DelayedTweensReadTheirStartWhenTheDelayEnds) {
  Probe p{0};
  Journal j;
  FloatTo(p, 20, 0.5f).SetDelay(0.5f).OnStart(j.NoteFrame("start")).OnComplete(j.NoteFrame("complete"));
  Engine::RunFrames(15);
  EXPECT_EQ(p.writes, 0);
  // Changed during the delay: the tween must run from 10 to 20 and pass 15 on frame 45. Had it
  // read its start when it was made, it would pass 10 there.
  p.value = 10;
  Engine::RunFrames(15);
  EXPECT_EQ(j.events, (std::vector<std::string>{"start@30"}));
  EXPECT_NEAR(p.value, 10, 1e-4);
  Engine::RunFrames(15);
  EXPECT_NEAR(p.value, 15, 1e-4);
  Engine::RunFrames(15);
  EXPECT_EQ(p.value, 20);
  EXPECT_EQ(j.events.back(), "complete@60");
}

TEST_F(TweenTimingTest, TimeScaleChangedWhileRunning) {
  Probe p;
  int done = -1;
  Tween t = FloatTo(p, 1, 1).OnComplete([&] { done = Time::frameCount(); });
  Engine::RunFrames(30);
  EXPECT_NEAR(p.value, 0.5f, 1e-5);
  t.SetTimeScale(0);
  Engine::RunFrames(10);
  EXPECT_NEAR(p.value, 0.5f, 1e-5);
  // Half a second is left; at double speed that takes 15 frames, so the end falls on 30 + 10 + 15
  // = 55.
  t.SetTimeScale(2);
  EXPECT_EQ(t.timeScale(), 2);
  Engine::RunFrames(14);
  EXPECT_EQ(done, -1);
  Engine::Step();
  EXPECT_EQ(done, 55);
  EXPECT_EQ(p.value, 1);
}

TEST_F(TweenTimingTest, UnscaledTweensRunWhileTimeIsFrozen) {
  Time::SetTimeScale(0);
  Probe scaled, unscaled;
  int called = -1, scaledCall = -1;
  FloatTo(scaled, 1, 0.5f);
  FloatTo(unscaled, 1, 0.5f).SetUnscaled();
  Tweens::DelayedCall(0.5f, [&] { called = Time::frameCount(); });
  // The false makes this call follow the scaled time; without it a delayed call ignores the time
  // scale, as the one above does.
  Tweens::DelayedCall(0.5f, [&] { scaledCall = Time::frameCount(); }, false);
  Engine::RunFrames(29);
  EXPECT_EQ(called, -1);
  Engine::Step();
  EXPECT_EQ(unscaled.value, 1);
  EXPECT_EQ(called, 30);
  Engine::RunFrames(60);
  EXPECT_EQ(scaled.value, 0);
  EXPECT_EQ(scaledCall, -1);
  // 90 frames have passed without any scaled time. At half speed 0.5 s takes 60 frames, hence
  // frame 150.
  Time::SetTimeScale(0.5f);
  Engine::RunFrames(59);
  EXPECT_EQ(scaledCall, -1);
  Engine::Step();
  EXPECT_EQ(scaled.value, 1);
  EXPECT_EQ(scaledCall, 150);
}

TEST_F(TweenTimingTest, RestartAndYoyoLoops) {
  Probe restart, yoyo;
  Journal j;
  Tween r = FloatTo(restart, 1, 0.5f).SetLoops(3).OnStepComplete(j.NoteFrame("r-step")).OnComplete(
      j.NoteFrame("r-done"));
  Tween y = FloatTo(yoyo, 1, 0.5f).SetLoops(2, LoopType::Yoyo).OnComplete(j.NoteFrame("y-done"));
  // Frame 40 is 10 of 30 frames into the second loop, so the yoyo is at 1 - 1/3 = 0.667.
  Engine::RunFrames(40);
  EXPECT_NEAR(yoyo.value, 0.6667f, 1e-3);  // on its way back
  Engine::RunFrames(5);
  EXPECT_NEAR(restart.value, 0.5f, 1e-4);  // half of its second loop
  EXPECT_NEAR(yoyo.value, 0.5f, 1e-4);
  EXPECT_EQ(r.CompletedLoops(), 1);
  Engine::RunFrames(15);
  EXPECT_EQ(yoyo.value, 0);  // a yoyo of two loops ends where it started
  Engine::RunFrames(30);
  EXPECT_EQ(restart.value, 1);
  EXPECT_EQ(j.events,
            (std::vector<std::string>{"r-step@30", "r-step@60", "y-done@60", "r-step@90", "r-done@90"}));
}

TEST_F(TweenTimingTest, EndlessLoopsNeverComplete) {
  Probe p;
  int steps = 0, done = 0;
  Tween t = FloatTo(p, 1, 0.25f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; }).OnComplete([&] {
    ++done;
  });
  EXPECT_TRUE(std::isinf(t.Duration()));
  EXPECT_FLOAT_EQ(t.Duration(false), 0.25f);
  // A loop takes 15 frames, so 150 frames are ten loops, and the 7 extra leave the value in
  // mid-loop, where a jump to either end would show.
  Engine::RunFrames(150 + 7);
  EXPECT_EQ(steps, 10);
  EXPECT_EQ(t.CompletedLoops(), 10);
  t.Complete();  // nothing for an endless tween
  EXPECT_TRUE(t.IsPlaying());
  const float at = p.value;
  t.Kill(true);  // killed where it is
  EXPECT_EQ(p.value, at);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTimingTest, KillAndCompleteTable) {
  struct Case {
    const char* name;
    void (*act)(Tween&);
    float value;
    int completes, kills;
    bool active;
  };
  const Case cases[] = {
      {"Kill", [](Tween& t) { t.Kill(); }, 0.5f, 0, 1, false},
      {"Kill(true)", [](Tween& t) { t.Kill(true); }, 1, 1, 1, false},
      {"Complete", [](Tween& t) { t.Complete(); }, 1, 1, 1, false},
      {"Complete kept alive",
       [](Tween& t) {
         // Without auto-kill the completed tween stays active, so the second Complete reaches a
         // live tween and must not report completion again.
         t.SetAutoKill(false);
         t.Complete();
         t.Complete();
       },
       1, 1, 0, true},
      {"Complete then Kill(true)",
       [](Tween& t) {
         t.SetAutoKill(false);
         t.Complete();
         t.Kill(true);
       },
       1, 1, 1, false},
      {"Kill twice",
       [](Tween& t) {
         // The first kill is final: the later calls neither move the value to its end nor call
         // back.
         t.Kill();
         t.Kill(true);
         t.Complete();
       },
       0.5f, 0, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Probe p;
    int completes = 0, kills = 0;
    Tween t = FloatTo(p, 1, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Engine::RunFrames(30);
    c.act(t);
    EXPECT_NEAR(p.value, c.value, 1e-5);
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(kills, c.kills);
    EXPECT_EQ(t.IsActive(), c.active);
    const int writes = p.writes;
    Engine::RunFrames(60);
    EXPECT_EQ(p.writes, writes);
    EXPECT_EQ(completes, c.completes);
    // Ends the tween that was kept alive while the locals its callbacks refer to still exist.
    t.Kill();
  }
}

TEST_F(TweenTimingTest, CallbacksInOrderAndCounts) {
  Probe p;
  Journal j;
  FloatTo(p, 1, 3 / 60.0f)
      .SetLoops(2)
      .OnStart(j.NoteFrame("start"))
      .OnPlay(j.NoteFrame("play"))
      .OnUpdate(j.NoteFrame("update"))
      .OnStepComplete(j.NoteFrame("step"))
      .OnComplete(j.NoteFrame("complete"))
      .OnKill(j.NoteFrame("kill"));
  // On frame 3, between loops, the step is reported before the update; on the last frame the
  // update comes first, then step, complete and kill. Nothing follows on frames 7 to 10.
  Engine::RunFrames(10);
  EXPECT_EQ(j.events, (std::vector<std::string>{"start@1", "play@1", "update@1", "update@2", "step@3", "update@3",
                                                "update@4", "update@5", "update@6", "step@6", "complete@6",
                                                "kill@6"}));
}

TEST_F(TweenTimingTest, PausePlayRestartAndGoto) {
  Probe p;
  Journal j;
  Tween t = FloatTo(p, 1, 1).SetAutoKill(false).OnPlay(j.NoteFrame("play")).OnComplete(j.NoteFrame("done"));
  Engine::RunFrames(15);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_EQ(Tweens::PlayingCount(), 0);
  Engine::RunFrames(30);
  EXPECT_NEAR(p.value, 0.25f, 1e-5);
  EXPECT_NEAR(t.Elapsed(), 0.25f, 1e-5);
  // The play callback waits for the next advance, so it is noted on frame 46, and the remaining
  // 0.75 s end on frame 90.
  t.Play();
  Engine::RunFrames(45);
  EXPECT_EQ(p.value, 1);
  EXPECT_EQ(j.events, (std::vector<std::string>{"play@1", "play@46", "done@90"}));
  EXPECT_TRUE(t.IsComplete());
  EXPECT_TRUE(t.IsActive());

  t.Restart();
  EXPECT_EQ(p.value, 0);  // back to the start at once
  Engine::RunFrames(30);
  EXPECT_NEAR(p.value, 0.5f, 1e-5);
  // Goto writes the value at once and, without true as second argument, leaves the tween paused.
  t.Goto(0.75f);
  EXPECT_NEAR(p.value, 0.75f, 1e-5);
  EXPECT_FALSE(t.IsPlaying());
  Engine::RunFrames(10);
  EXPECT_NEAR(p.value, 0.75f, 1e-5);
  // With true it plays on: from frame 130 the remaining 0.75 s take 45 frames, ending on 175.
  t.Goto(0.25f, true);
  EXPECT_NEAR(p.value, 0.25f, 1e-5);
  Engine::RunFrames(45);
  EXPECT_EQ(p.value, 1);
  EXPECT_EQ(j.events.back(), "done@175");
  // The frame count is still 175, so a repeated completion would be noted under the same name and
  // raise the count to 2.
  t.Goto(2);  // already at its end: nothing happens again
  EXPECT_EQ(std::count(j.events.begin(), j.events.end(), "done@175"), 1);
}

TEST_F(TweenTimingTest, ExceptionsAreLoggedAndContained) {
  Probe a, b;
  int done = 0;
  FloatTo(a, 1, 0.1f)
      .OnUpdate([] {
        if (Time::frameCount() == 2) throw std::runtime_error("update boom");
      })
      .OnComplete([&] {
        ++done;
        throw std::runtime_error("complete boom");
      });
  // The setter fails on its first write and is not called again, but the tween still runs its time
  // and completes. With the first tween, which counts before it throws, that makes two
  // completions.
  Tweens::To(
      nullptr, [] { return 0.0f; }, [](float) { throw std::runtime_error("setter boom"); }, 1.0f, 0.1f)
      .OnComplete([&] { ++done; });
  FloatTo(b, 1, 0.2f);
  Engine::RunFrames(12);
  EXPECT_TRUE(log.ContainsFragment("update boom"));
  EXPECT_TRUE(log.ContainsFragment("complete boom"));
  EXPECT_EQ(log.Count(LogLevel::Error, "setter boom"), 1);  // the broken tween stops writing
  EXPECT_EQ(a.value, 1);
  EXPECT_EQ(b.value, 1);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST_F(TweenTimingTest, TweenOfADestroyedTargetStopsSilently) {
  GameObject* go = GameObject::Create("target");
  Probe p;
  int callbacks = 0;
  Tween t = Tweens::To(
                go, [&] { return p.value; },
                [&](float v) {
                  p.value = v;
                  ++p.writes;
                },
                1.0f, 1.0f)
                .OnUpdate([&] { ++callbacks; })
                .OnComplete([&] { ++callbacks; })
                .OnKill([&] { ++callbacks; });
  EXPECT_EQ(t.target(), go);
  EXPECT_TRUE(Tweens::IsTweening(go));
  Engine::RunFrames(30);
  Object::Destroy(go);
  Engine::Step();  // destroyed at the end of this frame
  // Taken after the frame of the destruction, because the tween may still write during that frame.
  // OnKill is counted as well, so the end of the target must not trigger even that.
  const int writes = p.writes, calls = callbacks;
  Engine::RunFrames(60);
  EXPECT_EQ(p.writes, writes);
  EXPECT_EQ(callbacks, calls);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST_F(TweenTimingTest, CallbacksOfADestroyedObjectAreSkipped) {
  struct Listener : Behaviour {
    int heard = 0;
    void Heard() { ++heard; }
  };
  auto* listener = GameObject::Create("listener")->AddComponent<Listener>();
  Probe p;
  int other = 0;
  // Bind ties the callback to the listener, so it is dropped once the listener is destroyed; a
  // plain lambda holding the pointer would still be called.
  FloatTo(p, 1, 0.5f).OnComplete(Bind<&Listener::Heard>(listener));
  FloatTo(p, 1, 0.5f).OnKill([&] { ++other; });
  Object::DestroyImmediate(listener->gameObject());
  Engine::RunFrames(30);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(p.value, 1);  // no target: the tween itself still ran
}

TEST_F(TweenTimingTest, EngineResetKillsEverythingSilently) {
  Probe p;
  int kills = 0;
  Tween t = FloatTo(p, 1, 1).OnKill([&] { ++kills; });
  Engine::RunFrames(5);
  Engine::Reset();
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(kills, 0);
  EXPECT_EQ(Tweens::PlayingCount(), 0);
  // A handle may outlive its tween: calls on it do nothing and don't bring the tween back. The
  // default-made handle below behaves the same and can still be chained.
  t.Restart();
  t.Complete();
  EXPECT_FALSE(t.IsActive());
  Tween empty;
  empty.Kill(true);
  empty.SetEase(Ease::InBack).Play();
  EXPECT_FALSE(empty);
  EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTimingTest, DelayedCallKillDropsItCompleteRunsIt) {
  int dropped = 0, forced = 0;
  Tween a = Tweens::DelayedCall(1, [&] { ++dropped; });
  Tween b = Tweens::DelayedCall(1, [&] { ++forced; });
  Engine::RunFrames(10);
  a.Kill();
  b.Kill(true);
  EXPECT_EQ(forced, 1);
  // Runs well past the 1 s at which both calls were due, so a late or second call would show.
  Engine::RunFrames(120);
  EXPECT_EQ(dropped, 0);
  EXPECT_EQ(forced, 1);
}

}  // namespace
