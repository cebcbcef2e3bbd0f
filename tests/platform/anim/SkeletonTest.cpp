/*
 * Checks how skeleton animations move along their tracks: when entries start, complete and end,
 * how queued ones follow, and what time scales and disabling do to them. Most tests put a skeleton
 * in the scene, set or queue entries on its AnimationState, let engine time pass and compare the
 * recorded events or the current entry with what the animation lengths predict. Times are
 * bracketed by a few frames, because progress is made in whole frame steps. The last test goes
 * through the component's own animation name and loop settings instead of the state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/anim/skeleton/SkeletonGraphic.h"
#include "platform/engine/Engine.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Engine;
using engine::SkeletonAnimation;
using engine::SkeletonData;
using engine::TrackEntry;

// Length of one engine step. Tolerances are multiples of it, since an event can only be seen at
// the frame that passes its time.
constexpr double Frame = Engine::DefaultFrameSeconds;

// Gives the tests a skeleton and an ordered record of events. Watch hooks handlers that append to
// the shared list, so call it once per state, or each event is recorded twice. It hears only what
// happens after the call, and several tests hook it late to leave out earlier Start events.
class SkeletonTest : public testing_support::EngineTest {
 protected:
  // Sets the data only and starts nothing, so track 0 is still empty when the test picks its first
  // animation.
  SkeletonAnimation* MakeSkeleton(const std::string& data) {
    auto* go = engine::GameObject::Create("Skeleton");
    auto* skeleton = go->AddComponent<SkeletonAnimation>();
    skeleton->SetSkeletonData(data);
    return skeleton;
  }

  // Records the events of an entry and of the state as "Kind:animation".
  void Watch(engine::AnimationState& state) {
    state.Start += [this](TrackEntry* e) { events.push_back("Start:" + e->animationName()); };
    state.Complete += [this](TrackEntry* e) { events.push_back("Complete:" + e->animationName()); };
    state.End += [this](TrackEntry* e) { events.push_back("End:" + e->animationName()); };
    // Timeline events carry a third part, the event's own name, as in "Event:wave:middle".
    state.Event += [this](TrackEntry* e, const SkeletonData::EventData& ev) {
      events.push_back("Event:" + e->animationName() + ":" + ev.name);
    };
  }

  // Matches the whole string and ignores order. Tests that care about order compare the full list
  // instead.
  int Count(const std::string& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }

  std::vector<std::string> events;
};

TEST_F(SkeletonTest, TableGivesEverySkeletonItsAnimations) {
  const SkeletonData* chest = engine::Resources::Load<SkeletonData>("Chest");
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->name(), "Chest");
  ASSERT_NE(chest->FindAnimation("Open"), nullptr);
  EXPECT_FLOAT_EQ(chest->FindAnimation("Open")->duration, 1.2f);
  EXPECT_EQ(chest->FindAnimation("open"), nullptr);  // names are case-sensitive

  const SkeletonData* curtains = engine::Resources::Load<SkeletonData>("RoomCurtains");
  const SkeletonData* ribbon = engine::Resources::Load<SkeletonData>("RoomRibbon");
  ASSERT_TRUE(curtains && ribbon);
  // The names must match to the letter, double underscore included: room 1 has "1_Idle", "1_Open"
  // and "1__Close".
  for (int room = 1; room <= 27; ++room) {
    const std::string r = std::to_string(room);
    for (const std::string& name : {r + "_Idle", r + "_Open", r + "__Close"})
      EXPECT_NE(curtains->FindAnimation(name), nullptr) << name;
    for (const std::string& name : {r + "_Ribbon_visibility", r + "_Ribbon"})
      EXPECT_NE(ribbon->FindAnimation(name), nullptr) << name;
  }
  EXPECT_NE(ribbon->FindAnimation("_Idle_ribbon"), nullptr);
  const SkeletonData* screen = engine::Resources::Load<SkeletonData>("Curtains");
  ASSERT_NE(screen, nullptr);
  EXPECT_NE(screen->FindAnimation("Close"), nullptr);
  EXPECT_NE(screen->FindAnimation("open"), nullptr);
  EXPECT_NE(engine::Resources::Load<SkeletonData>("SlotIcon")->FindAnimation("action"), nullptr);

  EXPECT_EQ(engine::Resources::Load<SkeletonData>("NoSuchSkeleton"), nullptr);
}

TEST_F(SkeletonTest, NonLoopingCompletesOnceAtItsDurationAndHoldsItsPose) {
  SkeletonAnimation* skeleton = MakeSkeleton("Chest");
  Watch(skeleton->state());
  auto entry = skeleton->state().SetAnimation(0, "Open", false);  // 1.2 s
  // Start is raised inside SetAnimation, before any frame has run.
  EXPECT_EQ(events, (std::vector<std::string>{"Start:Open"}));

  // Stops two frames short of the end, then runs three more. The completion must fall in between,
  // whichever frame the rounding puts it on.
  Engine::RunFor(1.2 - 2 * Frame);
  EXPECT_EQ(Count("Complete:Open"), 0);
  EXPECT_FALSE(entry->IsComplete());
  Engine::RunFrames(3);
  EXPECT_EQ(Count("Complete:Open"), 1);
  EXPECT_TRUE(entry->IsComplete());

  // A finished entry that does not loop stays current. Three more seconds bring no second Complete
  // and no End, and its animation time stays at 1.2 s.
  Engine::RunFor(3);
  EXPECT_EQ(Count("Complete:Open"), 1);
  EXPECT_EQ(Count("End:Open"), 0);
  EXPECT_EQ(skeleton->state().GetCurrent(0), entry);
  EXPECT_EQ(skeleton->AnimationName(), "Open");
  EXPECT_FLOAT_EQ(entry->animationTime(), 1.2f);
}

TEST_F(SkeletonTest, LoopingCompletesAtTheEndOfEveryLoop) {
  SkeletonAnimation* skeleton = MakeSkeleton("Chest");
  Watch(skeleton->state());
  skeleton->state().SetAnimation(0, "Idle_open", true);  // 1.5 s
  // Loops end at 1.5, 3.0 and 4.5 s, so 4.6 s give three completions and leave the entry 0.1 s
  // into its fourth loop.
  Engine::RunFor(4.6);
  EXPECT_EQ(Count("Complete:Idle_open"), 3);
  EXPECT_NEAR(skeleton->state().GetCurrent(0)->animationTime(), 0.1f, 2 * Frame);
}

TEST_F(SkeletonTest, ReplacingEndsTheOldEntryBeforeTheNewOneStarts) {
  SkeletonAnimation* skeleton = MakeSkeleton("Chest");
  auto first = skeleton->state().SetAnimation(0, "Wizibility", false);
  int firstEnds = 0;
  // Subscribes on the entry itself, next to the handlers on the state, to show that both are told
  // about the same End.
  first->End += [&](TrackEntry*) { ++firstEnds; };
  Watch(skeleton->state());
  skeleton->state().SetAnimation(0, "Open", false);
  EXPECT_EQ(events, (std::vector<std::string>{"End:Wizibility", "Start:Open"}));
  EXPECT_EQ(firstEnds, 1);
  // An unknown name throws here, while SetAnimationName on the component only logs it.
  EXPECT_THROW(skeleton->state().SetAnimation(0, "Missing", false), engine::ArgumentException);
}

TEST_F(SkeletonTest, QueuedAnimationFollowsTheEndOrTheDelayOfThePreviousOne) {
  struct Case {
    float delay;
    double startsAt;
  };
  // "Open" lasts 1.2 s. A delay of 0 waits for its end, a positive one counts from its start
  // (0.5), and a negative one counts back from its end: 1.2 - 0.2 = 1.0.
  for (const Case& c : {Case{0, 1.2}, Case{0.5f, 0.5}, Case{-0.2f, 1.0}}) {
    SCOPED_TRACE(c.delay);
    SkeletonAnimation* skeleton = MakeSkeleton("Chest");
    skeleton->state().SetAnimation(0, "Open", false);
    auto next = skeleton->state().AddAnimation(0, "Idle_open", true, c.delay);
    bool started = false;
    next->Start += [&](TrackEntry*) { started = true; };
    Engine::RunFor(c.startsAt - 2 * Frame);
    EXPECT_FALSE(started);
    EXPECT_EQ(skeleton->AnimationName(), "Open");
    Engine::RunFrames(3);
    EXPECT_TRUE(started);
    EXPECT_EQ(skeleton->AnimationName(), "Idle_open");
    // The queued entry's clock begins at its own start, so it shows no more than the few frames
    // run since then.
    EXPECT_LT(next->trackTime(), 3 * Frame);
    // The handler holds a reference to a local of this pass, so the skeleton goes before the next
    // pass begins.
    engine::Object::Destroy(skeleton->gameObject());
    Engine::RunFrames(1);
  }
}

TEST_F(SkeletonTest, QueueOrderIsCompleteThenEndThenStart) {
  SkeletonAnimation* skeleton = MakeSkeleton("Chest");
  skeleton->state().SetAnimation(0, "Open", false);
  skeleton->state().AddAnimation(0, "Idle_open", true, 0);
  Watch(skeleton->state());
  // 1.3 s reach past the end of "Open" at 1.2 s but not to the first loop end of "Idle_open" at
  // 2.7 s, so only the hand-over is recorded.
  Engine::RunFor(1.3);
  EXPECT_EQ(events, (std::vector<std::string>{"Complete:Open", "End:Open", "Start:Idle_open"}));
}

TEST_F(SkeletonTest, DelayedStartOnAnEmptyTrack) {
  SkeletonAnimation* skeleton = MakeSkeleton("Chest");
  Watch(skeleton->state());
  auto entry = skeleton->state().AddAnimation(0, "Open", false, 0.5f);
  // With nothing playing on the track the entry becomes current and raises Start at once. The
  // delay only holds back its time, so it completes at 0.5 + 1.2 = 1.7 s.
  EXPECT_EQ(Count("Start:Open"), 1);
  Engine::RunFor(1.7 - 2 * Frame);
  EXPECT_EQ(Count("Complete:Open"), 0);
  Engine::RunFrames(3);
  EXPECT_EQ(Count("Complete:Open"), 1);
}

TEST_F(SkeletonTest, CompletionHandlerCanChainTheNextAnimation) {
  // The location switch: "Close" on track 0, then "open" queued on track 1.
  SkeletonAnimation* curtains = MakeSkeleton("Curtains");
  // Stays at -1 if the second animation never completes, which fails the check below.
  double openedAt = -1;
  auto close = curtains->state().SetAnimation(0, "Close", false);
  close->Complete += [&](TrackEntry*) {
    // Track 1 is empty at this moment, so "open" runs from the moment "Close" completes. The two
    // lengths add up to 2.0 s, measured on a clock that has to read zero when the test begins.
    auto open = curtains->state().AddAnimation(1, "open", false, 0);
    open->Complete += [&](TrackEntry*) { openedAt = engine::Time::timeAsDouble(); };
  };
  Engine::RunFor(2.5);
  EXPECT_NEAR(openedAt, 2.0, 2 * Frame);
  EXPECT_EQ(curtains->state().GetCurrent(1)->animationName(), "open");
}

TEST_F(SkeletonTest, ClearingEndsCurrentEntriesOnly) {
  SkeletonAnimation* skeleton = MakeSkeleton("Chest");
  skeleton->state().SetAnimation(0, "Open", false);
  auto queued = skeleton->state().AddAnimation(0, "Idle_open", true, 0);
  // Track numbers may leave gaps: 1 and 2 stay empty.
  skeleton->state().SetAnimation(3, "Wizibility", true);
  Watch(skeleton->state());
  skeleton->state().ClearTracks();
  // Tracks are ended in ascending order. "Idle_open" was still waiting and never started, so it
  // gets no End, and it does not come to life in the 2 s that follow.
  EXPECT_EQ(events, (std::vector<std::string>{"End:Open", "End:Wizibility"}));
  EXPECT_EQ(skeleton->state().GetCurrent(0), nullptr);
  EXPECT_EQ(skeleton->state().GetCurrent(3), nullptr);
  EXPECT_TRUE(skeleton->AnimationName().empty());
  Engine::RunFor(2);
  EXPECT_EQ(events.size(), 2u);

  skeleton->state().SetAnimation(0, "Open", false);
  // Drops the Start just recorded, so that only the End from ClearTrack is left.
  events.clear();
  skeleton->state().ClearTrack(0);
  EXPECT_EQ(events, (std::vector<std::string>{"End:Open"}));
}

TEST_F(SkeletonTest, TimeScalesAndDisablingChangeThePace) {
  struct Case {
    const char* name;
    float componentScale;
    float entryScale;
    bool disabled;
    double completesBy;  // seconds, or <0 for never within 3 s
  };
  // The 1.2 s length is divided by the scale: 1.2 / 2 = 0.6 and 1.2 / 100 = 0.012. The latter is
  // shorter than a frame and cannot be noticed before the first one is over, hence the added
  // Frame.
  for (const Case& c : {Case{"normal", 1, 1, false, 1.2}, Case{"component x2", 2, 1, false, 0.6},
                        Case{"entry x100", 1, 100, false, 0.012 + Frame}, Case{"frozen", 0, 1, false, -1},
                        Case{"disabled", 1, 1, true, -1}}) {
    SCOPED_TRACE(c.name);
    SkeletonAnimation* skeleton = MakeSkeleton("Chest");
    skeleton->SetTimeScale(c.componentScale);
    auto entry = skeleton->state().SetAnimation(0, "Open", false);
    entry->SetTimeScale(c.entryScale);
    if (c.disabled) skeleton->SetEnabled(false);
    double completedAt = -1;
    entry->Complete += [&](TrackEntry*) { completedAt = engine::Time::timeAsDouble(); };
    // The clock runs on from case to case, so completion is measured from here and not from zero.
    const double start = engine::Time::timeAsDouble();
    Engine::RunFor(3);
    if (c.completesBy < 0) {
      EXPECT_LT(completedAt, 0);
      // Scale 0 and a disabled component both leave the entry at the very start, not just short of
      // its end.
      EXPECT_FLOAT_EQ(entry->trackTime(), 0);
    } else {
      EXPECT_NEAR(completedAt - start, c.completesBy, 2 * Frame);
    }
    engine::Object::Destroy(skeleton->gameObject());
    Engine::RunFrames(1);
  }
}

TEST_F(SkeletonTest, UnscaledSkeletonIgnoresTheGameTimeScale) {
  SkeletonAnimation* scaled = MakeSkeleton("Chest");
  SkeletonAnimation* unscaled = MakeSkeleton("Chest");
  unscaled->SetUnscaledTime(true);
  auto a = scaled->state().SetAnimation(0, "Open", false);
  auto b = unscaled->state().SetAnimation(0, "Open", false);
  engine::Time::SetTimeScale(0);
  Engine::RunFor(0.5);
  // At game scale 0 the ordinary skeleton gets no time at all, while the unscaled one advances by
  // the full 0.5 s.
  EXPECT_FLOAT_EQ(a->trackTime(), 0);
  EXPECT_NEAR(b->trackTime(), 0.5f, 0.01f);
}

TEST_F(SkeletonTest, TrackEndEndsAnEntryByItself) {
  SkeletonAnimation* skeleton = MakeSkeleton("Chest");
  Watch(skeleton->state());
  auto entry = skeleton->state().SetAnimation(0, "Idle_open", true);
  // The cut comes well before the first loop end at 1.5 s. It raises End and leaves the track
  // empty, though nothing replaced the entry.
  entry->SetTrackEnd(0.5f);
  Engine::RunFor(0.6);
  EXPECT_EQ(Count("End:Idle_open"), 1);
  EXPECT_EQ(skeleton->state().GetCurrent(0), nullptr);
}

TEST_F(SkeletonTest, TimelineEventsFireAsTheirTimeIsPassed) {
  auto event = [](const char* name, float time) {
    SkeletonData::EventData e;
    e.name = name;
    e.time = time;
    return e;
  };
  auto data = std::make_shared<SkeletonData>(
      "Test", std::vector<SkeletonData::Animation>{
                  {"wave", 1.0f, {event("start", 0), event("middle", 0.5f), event("last", 1.0f)}}});
  auto* skeleton = engine::GameObject::Create("Skeleton")->AddComponent<SkeletonAnimation>();
  // Hands over a raw pointer to data built in the test, so the shared pointer above must live as
  // long as the skeleton plays.
  skeleton->SetSkeletonData(data.get());
  Watch(skeleton->state());
  skeleton->state().SetAnimation(0, "wave", true);
  // An event at time 0 counts as passed too and comes right after Start.
  Engine::RunFor(0.6);
  EXPECT_EQ(events, (std::vector<std::string>{"Start:wave", "Event:wave:start", "Event:wave:middle"}));
  events.clear();
  // Goes on to 1.1 s. The event lying exactly on the loop end fires before Complete, then the new
  // loop fires "start" again; "middle" is not due until 1.5 s.
  Engine::RunFor(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"Event:wave:last", "Complete:wave", "Event:wave:start"}));
}

TEST_F(SkeletonTest, AnimationNameIsTheInspectorsTrackZero) {
  // Data, initial animation and loop are all set inside Build, and the animation is already
  // current on track 0 when Build returns.
  auto* skeleton = engine::Build([&] {
    auto* g = engine::GameObject::Create("Ribbon");
    auto* s = g->AddComponent<engine::SkeletonGraphic>();
    s->SetSkeletonData("RoomRibbon");
    s->SetInitialAnimation("_Idle_ribbon");
    s->SetLoop(true);
    return g;
  })->GetComponent<engine::SkeletonGraphic>();
  ASSERT_NE(skeleton, nullptr);
  EXPECT_EQ(skeleton->AnimationName(), "_Idle_ribbon");
  EXPECT_TRUE(skeleton->state().GetCurrent(0)->loop());

  // Keeps the entry to compare it later: a restart would put a new one in its place.
  auto before = skeleton->state().GetCurrent(0);
  Engine::RunFor(0.3);
  skeleton->SetAnimationName("_Idle_ribbon");  // already playing: not restarted
  EXPECT_EQ(skeleton->state().GetCurrent(0), before);

  // The loop setting is taken up by the animation set next, so it has to come before
  // SetAnimationName.
  skeleton->SetLoop(false);
  skeleton->SetAnimationName("3_Ribbon");
  EXPECT_EQ(skeleton->AnimationName(), "3_Ribbon");
  EXPECT_FALSE(skeleton->state().GetCurrent(0)->loop());

  // An unknown name is logged and the animation already on the track stays.
  skeleton->SetAnimationName("3_Nothing");
  EXPECT_EQ(skeleton->AnimationName(), "3_Ribbon");
  EXPECT_TRUE(log.Contains("Animation not found: 3_Nothing"));

  skeleton->SetColor(engine::Color(1, 0, 0, 1));
  EXPECT_EQ(skeleton->color(), engine::Color(1, 0, 0, 1));
}

}  // namespace
