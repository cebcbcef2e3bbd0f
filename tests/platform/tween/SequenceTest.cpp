#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"
#include "tests/platform/tween/TweenTestSupport.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using tween_tests::FloatTo;
using tween_tests::Journal;
using tween_tests::Probe;

namespace {

class SequenceTest : public testing_support::EngineTest {};

TEST_F(SequenceTest, ChildrenSitOnTheSequenceClock) {
  // Two 0.2 s steps on one value: the second reads the first's end and starts
  // at 0.2 s of the sequence, so in frame 13 it is 1/60 s into its run.
  Probe p;
  Journal j;
  Sequence s = Tweens::NewSequence();
  s.Append(FloatTo(p, 1, 0.2f).OnComplete(j.NoteFrame("a")))
      .Append(FloatTo(p, 3, 0.2f).OnStart(j.NoteFrame("b-start")).OnComplete(j.NoteFrame("b")))
      .OnComplete(j.NoteFrame("seq"));
  EXPECT_FLOAT_EQ(s.Duration(), 0.4f);
  Engine::RunFrames(12);
  EXPECT_EQ(p.value, 1);
  Engine::Step();
  EXPECT_NEAR(p.value, 1 + 2 * (13 / 60.0f - 0.2f) / 0.2f, 1e-4);
  Engine::RunFrames(11);
  EXPECT_EQ(p.value, 3);
  EXPECT_EQ(j.events, (std::vector<std::string>{"a@12", "b-start@12", "b@24", "seq@24"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, PlacementOfJoinInsertIntervalsAndCallbacks) {
  Probe a, b, c, d;
  Journal j;
  Sequence s = Tweens::NewSequence();
  s.AppendInterval(0.25f)                          // [0, 0.25]
      .Append(FloatTo(a, 1, 0.5f))                 // [0.25, 0.75]
      .Join(FloatTo(b, 1, 0.25f))                  // [0.25, 0.5]
      .AppendCallback(j.NoteFrame("end-of-a"))     // 0.75
      .Insert(0.1f, FloatTo(c, 1, 0.1f))           // [0.1, 0.2]
      .InsertCallback(0.5f, j.NoteFrame("half"))   // 0.5
      .Append(FloatTo(d, 1, 0.25f).SetDelay(0.25f))  // delay shifts it: [1.0, 1.25]
      .PrependInterval(0.5f);                      // everything 0.5 s later
  EXPECT_FLOAT_EQ(s.Duration(), 1.75f);
  // Now: c [0.6, 0.7], a [0.75, 1.25], b [0.75, 1.0], "half" at 1.0,
  // "end-of-a" at 1.25, d [1.5, 1.75].
  Engine::RunFrames(36);  // 0.6 s: c starts
  EXPECT_EQ(c.writes, 1);
  EXPECT_EQ(c.value, 0);
  Engine::RunFrames(6);  // 0.7 s
  EXPECT_EQ(c.value, 1);
  EXPECT_EQ(a.writes, 0);
  Engine::RunFrames(18);  // 1.0 s
  EXPECT_NEAR(a.value, 0.5f, 1e-4);
  EXPECT_EQ(b.value, 1);
  Engine::RunFrames(15);  // 1.25 s
  EXPECT_EQ(a.value, 1);
  EXPECT_EQ(d.writes, 0);
  Engine::RunFrames(30);  // 1.75 s
  EXPECT_EQ(d.value, 1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(j.events, (std::vector<std::string>{"half@60", "end-of-a@75"}));
}

TEST_F(SequenceTest, AFrameThatJumpsPastSeveralStepsVisitsThemInTimeOrder) {
  // At time scale 200 one frame covers the whole sequence; every callback
  // still sees the values of its own moment.
  Probe p;
  Journal j;
  float seenAtCallback = -1, seenAtStartOfB = -1;
  Sequence s = Tweens::NewSequence();
  s.Append(FloatTo(p, 1, 1).OnComplete(j.Note("a-complete")))
      .InsertCallback(0.5f, [&] {
        seenAtCallback = p.value;
        j.events.push_back("half");
      })
      .AppendCallback(j.Note("between"))
      .Append(FloatTo(p, 5, 1).OnStart([&] {
        seenAtStartOfB = p.value;
        j.events.push_back("b-start");
      }))
      .OnComplete(j.Note("seq-complete"))
      .SetTimeScale(200);
  Engine::Step();
  EXPECT_EQ(j.events,
            (std::vector<std::string>{"half", "a-complete", "between", "b-start", "seq-complete"}));
  EXPECT_NEAR(seenAtCallback, 0.5f, 1e-5);
  EXPECT_EQ(seenAtStartOfB, 1);
  EXPECT_EQ(p.value, 5);
}

TEST_F(SequenceTest, TimeScaleOfARunningSequence) {
  Probe p;
  int done = -1;
  Sequence s = Tweens::NewSequence();
  s.Append(FloatTo(p, 1, 1)).Append(FloatTo(p, 2, 1)).OnComplete([&] { done = Time::frameCount(); });
  Engine::RunFrames(30);
  s.SetTimeScale(100);
  Engine::Step();
  EXPECT_EQ(done, 31);
  EXPECT_EQ(p.value, 2);
}

TEST_F(SequenceTest, EaseOfTheWholeSequence) {
  Probe p;
  Sequence s = Tweens::NewSequence();
  s.Append(FloatTo(p, 1, 0.5f)).Append(FloatTo(p, 2, 0.5f)).SetEase(Ease::InQuad);
  Engine::RunFrames(30);  // clock at 0.5 s eases to 0.25 s
  EXPECT_NEAR(p.value, 0.5f, 1e-4);
  Engine::RunFrames(15);  // 0.75 s -> 0.5625 s
  EXPECT_NEAR(p.value, 1.125f, 1e-3);
  Engine::RunFrames(15);
  EXPECT_EQ(p.value, 2);
}

TEST_F(SequenceTest, NestedSequences) {
  Probe p, q;
  Journal j;
  Sequence inner = Tweens::NewSequence();
  inner.AppendCallback(j.NoteFrame("inner-start")).Append(FloatTo(p, 1, 0.5f)).Append(FloatTo(p, 0, 0.5f)).OnComplete(
      j.NoteFrame("inner-done"));
  Sequence outer = Tweens::NewSequence();
  outer.Append(FloatTo(q, 1, 0.5f)).Append(inner).OnComplete(j.NoteFrame("outer-done"));
  EXPECT_TRUE(inner.IsNested());
  EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
  Engine::RunFrames(45);
  EXPECT_NEAR(p.value, 0.5f, 1e-4);
  Engine::RunFrames(45);
  EXPECT_EQ(p.value, 0);
  EXPECT_EQ(j.events, (std::vector<std::string>{"inner-start@30", "inner-done@90", "outer-done@90"}));
  // The inner sequence was played by the outer one only.
  EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST_F(SequenceTest, LoopingSequenceRunsItsCallbacksEveryLoop) {
  // A text that cycles ".", "..", "..." every 0.5 s, forever.
  std::vector<std::string> shown;
  Sequence s = Tweens::NewSequence();
  auto show = [&](std::string text) {
    return [&shown, text] { shown.push_back(text + "@" + std::to_string(Time::frameCount())); };
  };
  s.AppendCallback(show(".")).AppendInterval(0.5f).AppendCallback(show("..")).AppendInterval(0.5f).AppendCallback(
      show("...")).AppendInterval(0.5f);
  s.SetLoops(-1);
  Engine::RunFrames(200);
  EXPECT_EQ(shown, (std::vector<std::string>{".@1", "..@30", "...@60", ".@90", "..@120", "...@150", ".@180"}));
  s.Kill();
  Engine::RunFrames(60);
  EXPECT_EQ(shown.size(), 7u);
}

TEST_F(SequenceTest, RestartLoopsRewindTheChildren) {
  Probe p{1};
  Sequence s = Tweens::NewSequence();
  s.Append(FloatTo(p, 0.5f, 0.5f)).Append(FloatTo(p, 1, 0.5f)).SetLoops(2);
  Engine::RunFrames(75);  // loop 2, 0.25 s in: 1 -> 0.5 half way
  EXPECT_NEAR(p.value, 0.75f, 1e-4);
  Engine::RunFrames(45);
  EXPECT_EQ(p.value, 1);
  EXPECT_FALSE(s.IsActive());

  Probe y;
  Sequence yoyo = Tweens::NewSequence();
  yoyo.Append(FloatTo(y, 1, 0.5f)).Append(FloatTo(y, 3, 0.5f)).SetLoops(2, LoopType::Yoyo);
  Engine::RunFrames(75);  // backwards: clock at 0.75 s
  EXPECT_NEAR(y.value, 2, 1e-3);
  Engine::RunFrames(30);  // clock at 0.25 s
  EXPECT_NEAR(y.value, 0.5f, 1e-3);
  Engine::RunFrames(15);
  EXPECT_EQ(y.value, 0);
}

TEST_F(SequenceTest, KillCompletedJumpsToTheEndAndRunsEndActionsOnce) {
  // Nested tweens reach their end and run OnComplete; callbacks placed in the
  // sequence and not yet reached are skipped.
  Probe a, b;
  Journal j;
  Sequence s = Tweens::NewSequence();
  s.Append(FloatTo(a, 1, 1).OnComplete(j.Note("a-done")))
      .InsertCallback(0.5f, j.Note("half"))
      .Append(FloatTo(b, 2, 1).OnStart(j.Note("b-start")).OnComplete(j.Note("b-done")))
      .OnComplete(j.Note("seq-done"))
      .OnKill(j.Note("seq-kill"));
  Engine::RunFrames(12);
  s.Kill(true);
  EXPECT_EQ(a.value, 1);
  EXPECT_EQ(b.value, 2);
  EXPECT_EQ(j.events, (std::vector<std::string>{"a-done", "b-done", "seq-done", "seq-kill"}));
  s.Kill(true);
  s.Complete();
  Engine::RunFrames(120);
  EXPECT_EQ(j.events.size(), 4u);
}

TEST_F(SequenceTest, KillingANestedTweenStopsItsWritesOnly) {
  Probe a, b;
  int done = -1;
  Tween first = FloatTo(a, 1, 1);
  Sequence s = Tweens::NewSequence();
  s.Append(first).Join(FloatTo(b, 1, 1)).OnComplete([&] { done = Time::frameCount(); });
  Engine::RunFrames(30);
  first.Kill();
  EXPECT_FALSE(first.IsActive());
  Engine::RunFrames(30);
  EXPECT_NEAR(a.value, 0.5f, 1e-4);
  EXPECT_EQ(b.value, 1);
  EXPECT_EQ(done, 60);
  // Controls other than Kill are the sequence's.
  Probe c;
  Tween nested = FloatTo(c, 1, 1);
  Sequence t = Tweens::NewSequence();
  t.Append(nested);
  nested.Pause();
  nested.Complete();
  Engine::RunFrames(30);
  EXPECT_NEAR(c.value, 0.5f, 1e-4);
  EXPECT_TRUE(nested.IsPlaying());
  nested.Kill(true);  // to its end, then out of the sequence
  EXPECT_EQ(c.value, 1);
  EXPECT_TRUE(t.IsPlaying());
}

TEST_F(SequenceTest, ADeadTargetInsideASequenceKeepsTheTiming) {
  GameObject* go = GameObject::Create("card");
  Probe dead, alive;
  Journal j;
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::To(
                go, [&] { return dead.value; },
                [&](float v) {
                  dead.value = v;
                  ++dead.writes;
                },
                1.0f, 1.0f)
               .OnComplete(j.Note("dead-done")))
      .AppendCallback(j.NoteFrame("after"))
      .Append(FloatTo(alive, 1, 0.5f))
      .OnComplete(j.NoteFrame("seq"));
  Engine::RunFrames(10);
  Object::DestroyImmediate(go);
  const int writes = dead.writes;
  Engine::RunFrames(80);
  EXPECT_EQ(dead.writes, writes);
  EXPECT_EQ(alive.value, 1);
  EXPECT_EQ(j.events, (std::vector<std::string>{"after@60", "seq@90"}));
}

TEST_F(SequenceTest, BuildingRules) {
  Probe p;
  Tween shared = FloatTo(p, 1, 1);
  Sequence a = Tweens::NewSequence();
  Sequence b = Tweens::NewSequence();
  a.Append(shared);
  b.Append(shared);  // already nested
  a.Append(a);       // itself
  a.Append(Tween());
  EXPECT_FLOAT_EQ(b.Duration(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning, "A tween can be nested in one sequence only, once"), 2);

  Tween endless = FloatTo(p, 1, 0.5f).SetLoops(-1);
  b.Append(endless);
  EXPECT_FLOAT_EQ(b.Duration(), 0.5f);  // plays once inside

  Engine::Step();
  a.Append(FloatTo(p, 2, 1));  // started: takes nothing more
  EXPECT_FLOAT_EQ(a.Duration(), 1);
  EXPECT_TRUE(log.ContainsFragment("once it has started"));
  Sequence c = Tweens::NewSequence();
  Sequence d = Tweens::NewSequence();
  c.Append(d);
  d.AppendInterval(1);  // nested: takes nothing more
  EXPECT_FLOAT_EQ(c.Duration(), 0);
}

TEST_F(SequenceTest, ATweenAlreadyMadeIsTakenOverBySequence) {
  Probe p;
  Tween t = FloatTo(p, 1, 0.5f);
  Engine::RunFrames(15);  // ran on its own for a while
  Sequence s = Tweens::NewSequence();
  s.AppendInterval(0.5f).Append(t);
  EXPECT_EQ(p.value, 0);  // back at its start
  Engine::RunFrames(30);
  EXPECT_EQ(p.value, 0);  // waits for its place on the sequence's clock
  Engine::RunFrames(15);
  EXPECT_NEAR(p.value, 0.5f, 1e-4);
}

TEST_F(SequenceTest, OnPlayOfANestedSequenceRunsWhenItsPartStarts) {
  // A fade that reads its start when it starts playing, inserted at 0.
  Probe alpha{0.3f};
  Journal j;
  Sequence fade = Tweens::NewSequence();
  fade.OnPlay([&] {
    j.events.push_back("play@" + std::to_string(Time::frameCount()));
    alpha.value = 0;
  });
  fade.Append(FloatTo(alpha, 1, 0.25f));
  Sequence whole = Tweens::NewSequence();
  whole.AppendInterval(0.5f).Insert(0, fade);
  Engine::RunFrames(1);
  EXPECT_EQ(j.events, (std::vector<std::string>{"play@1"}));
  EXPECT_NEAR(alpha.value, 1 / 60.0f / 0.25f, 1e-4);
}

TEST_F(SequenceTest, ControlFromInsideCallbacks) {
  // A tween that kills itself half way.
  Probe p;
  int completes = 0, kills = 0;
  Tween self;
  self = FloatTo(p, 1, 1).OnUpdate([&] {
    if (p.value >= 0.5f) self.Kill();
  });
  self.OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  Engine::RunFrames(60);
  EXPECT_NEAR(p.value, 0.5f, 1e-5);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);

  // A callback that kills its own sequence: nothing after it runs.
  Journal j;
  Sequence s;
  s = Tweens::NewSequence();
  s.AppendCallback(j.Note("first")).AppendCallback([&] { s.Kill(); }).AppendCallback(j.Note("after"));
  s.OnComplete(j.Note("done"));
  Engine::Step();
  EXPECT_EQ(j.events, (std::vector<std::string>{"first"}));

  // A child completing its whole sequence from its own OnComplete.
  Probe a, b;
  Journal k;
  Sequence outer = Tweens::NewSequence();
  outer.Append(FloatTo(a, 1, 0.5f).OnComplete([&] {
         k.events.push_back("a");
         outer.Complete();
       }))
      .Append(FloatTo(b, 1, 0.5f).OnComplete(k.Note("b")))
      .OnComplete(k.Note("outer"))
      .OnKill(k.Note("outer-kill"));
  Engine::RunFrames(60);
  EXPECT_EQ(b.value, 1);
  EXPECT_EQ(k.events, (std::vector<std::string>{"a", "b", "outer", "outer-kill"}));

  // The cycling display: each sequence's end kills it completed (already
  // ended: nothing more) and starts the next one, which takes over a tween
  // made the same frame.
  int lines = 0, lineKills = 0;
  Tween main;
  std::function<void()> next = [&] {
    main.Kill(true);
    Tween cell = FloatTo(p, static_cast<float>(lines % 2), 0.25f);
    Sequence line = Tweens::NewSequence();
    line.Append(cell).OnComplete([&] {
      ++lines;
      next();
    });
    line.OnKill([&] { ++lineKills; });
    main = line;
  };
  next();
  // 15 frames each, each starting the frame after the last one ended.
  Engine::RunFrames(59);
  EXPECT_EQ(lines, 3);
  Engine::Step();
  EXPECT_EQ(lines, 4);
  EXPECT_EQ(lineKills, 4);
  main.Kill(true);  // ends line 5 at once, which starts line 6
  EXPECT_EQ(lines, 5);
  EXPECT_EQ(lineKills, 5);
  EXPECT_TRUE(main.IsPlaying());
}

}  // namespace
