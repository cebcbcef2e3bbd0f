/*
 * Checks the engine's basic value types and services: delegates and events, text formatting,
 * dates, the virtual clock, random ranges, saved preferences, language names and log filtering.
 * Pure value checks use plain TEST, while those that need objects, frames or the data folder
 * derive from EngineTest. The logging test changes console settings shared by the whole process,
 * so it has to put the console back on at the end.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/app/SystemLanguage.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

struct Target {
  int calls = 0;
  void Hit(int v) { calls += v; }
  void Other(int v) { calls -= v; }
};

// Equality looks at both the method and the target, which is what lets a handler be removed with a
// freshly built Bind. Lambdas have no such identity: a copy equals its source, but a second lambda
// with the same text does not.
TEST(DelegateTest, BoundMethodsCompareByMethodAndTarget) {
  Target a, b;
  auto d1 = Bind<&Target::Hit>(&a);
  auto d2 = Bind<&Target::Hit>(&a);
  EXPECT_EQ(d1, d2);
  EXPECT_EQ(d1.Hash(), d2.Hash());
  EXPECT_FALSE(d1 == Bind<&Target::Hit>(&b));
  EXPECT_FALSE(d1 == Bind<&Target::Other>(&a));
  Action<int> lambda = [](int) {};
  Action<int> copy = lambda;
  EXPECT_EQ(lambda, copy);
  EXPECT_FALSE(lambda == Action<int>([](int) {}));
}

TEST(DelegateTest, EventsCallInOrderOverACopyAndRemoveTheLastEqual) {
  Target t;
  Event<int> e;
  std::vector<int> order;
  e += Bind<&Target::Hit>(&t);
  // The list is Hit, this lambda, Hit. Invoke(2) adds 2, removes one Hit from the event, then
  // still runs the copied last entry: 4. Invoke(1) finds one Hit left and ends at 5.
  e += [&](int v) { order.push_back(v); e -= Bind<&Target::Hit>(&t); };
  e += Bind<&Target::Hit>(&t);
  e.Invoke(2);
  EXPECT_EQ(t.calls, 4) << "the handler removed during the call still ran";
  e.Invoke(1);
  EXPECT_EQ(t.calls, 5) << "only the last equal handler was removed";
}

class ObjectDelegateTest : public testing_support::EngineTest {};

struct Listener : Behaviour {
  int calls = 0;
  void OnSignal() { ++calls; }
};

TEST_F(ObjectDelegateTest, HandlersOfDestroyedObjectsAreSkipped) {
  auto* go = GameObject::Create("l");
  auto* l = go->AddComponent<Listener>();
  Event<> e;
  e += Bind<&Listener::OnSignal>(l);
  e.Invoke();
  EXPECT_EQ(l->calls, 1);
  // The event keeps its binding to the destroyed listener, so the second Invoke has to notice that
  // the target is gone before calling it.
  Object::DestroyImmediate(go);
  EXPECT_NO_FATAL_FAILURE(e.Invoke());
}

TEST(FormatTest, CompositeFormatting) {
  EXPECT_EQ(Format("Couldn't get manager {0} with filter {1}", "Currency.Wallet", "AnyAssignable"),
            "Couldn't get manager Currency.Wallet with filter AnyAssignable");
  EXPECT_EQ(Format("{0} {1} {2}", true, 12, 1.5), "True 12 1.5");
  // Doubled braces stand for literal ones, so the outer pairs print as braces and the inner {0} is
  // replaced.
  EXPECT_EQ(Format("{{{0}}}", 3), "{3}");
  EXPECT_EQ(Format("{0:N1}", 1234.56), "1,234.6");
  EXPECT_EQ(Format("+{0}%", 25), "+25%");
  EXPECT_EQ(Format("{0:hh\\:mm\\:ss}", TimeSpan(1, 2, 3)), "01:02:03");
  EXPECT_EQ(Format("{0:D3}", 7), "007");
  // One argument is passed, so index 1 is out of range.
  EXPECT_THROW(Format("{1}", 1), FormatException);
  EXPECT_EQ(engine::ToString(0.1f), "0.1");
}

TEST(DateTimeTest, CalendarAndArithmetic) {
  const DateTime d(2024, 2, 29, 23, 59, 30, 0, DateTimeKind::Local);
  EXPECT_EQ(d.Year(), 2024);
  EXPECT_EQ(d.Month(), 2);
  EXPECT_EQ(d.Day(), 29);
  EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Thursday);
  // 23:59:30 on a leap day plus 30 s rolls over into 1 March. A year later there is no 29
  // February, so AddYears falls back to the 28th.
  EXPECT_EQ(d.AddSeconds(30).ToString(), "2024-03-01 00:00:00");
  EXPECT_EQ(d.AddYears(1).Day(), 28);
  EXPECT_EQ(d.Kind(), DateTimeKind::Local);
  EXPECT_EQ((d.AddDays(1.5) - d).TotalHours(), 36);
  EXPECT_EQ(DateTime(1010101010, DateTimeKind::Local).Ticks(), 1010101010);
  EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
  EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeException);
  EXPECT_EQ(TimeSpan::FromSeconds(-5).ClampedToZero(), TimeSpan::Zero());
  // Four arguments start with days; the three-argument form used in the format test starts with
  // hours.
  EXPECT_EQ(TimeSpan(1, 2, 3, 4).ToString(), "1.02:03:04");
}

class ClockTest : public testing_support::EngineTest {};

TEST_F(ClockTest, VirtualClockFollowsFramesAndCanBeMoved) {
  const DateTime start = DateTime::Now();
  Engine::RunFor(2.0);
  EXPECT_NEAR((DateTime::Now() - start).TotalSeconds(), 2.0, 1e-6);
  Clock::Advance(TimeSpan(3, 0, 0));
  // The two seconds already run are kept: Advance adds to the clock, while SetNow below replaces
  // its value.
  EXPECT_NEAR((DateTime::Now() - start).TotalHours(), 3.0 + 2.0 / 3600, 1e-6);
  Clock::SetNow(DateTime(2030, 1, 1));
  EXPECT_EQ(DateTime::Now().Year(), 2030);
}

TEST(RandomTest, RangesMatchTheEngine) {
  Random::InitState(7);
  bool sawTop = false;
  for (int i = 0; i < 2000; ++i) {
    // The overload follows the argument types: with ints the upper bound is excluded, with floats
    // it may be returned.
    const int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    const float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
    sawTop |= v == 2;
  }
  EXPECT_TRUE(sawTop);
  // An empty int range returns its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
}

class PrefsTest : public testing_support::EngineTest {};

TEST_F(PrefsTest, PreferencesPersistInTheDataFolderOnSave) {
  PlayerPrefs::SetInt("FxMute", 1);
  PlayerPrefs::SetFloat("ProductionVersion", 1.3f);
  PlayerPrefs::Save();
  PlayerPrefs::SetInt("Unsaved", 5);
  // Reset acts like a restart here: values in memory are dropped and those saved earlier come
  // back, so the key set after Save is lost.
  PlayerPrefs::Reset();
  EXPECT_EQ(PlayerPrefs::GetInt("FxMute"), 1);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ProductionVersion"), 1.3f);
  EXPECT_FALSE(PlayerPrefs::HasKey("Unsaved"));
  EXPECT_EQ(PlayerPrefs::GetInt("ProductionVersion", 9), 9) << "a float key read as an int gives the default";
}

}  // namespace

TEST(SystemLanguageTest, NamesAreTheEnumerationNames) {
  EXPECT_EQ(ToString(SystemLanguage::Russian), "Russian");
  EXPECT_EQ(ToString(SystemLanguage::English), "English");
  EXPECT_EQ(static_cast<int>(SystemLanguage::Russian), 30);
  EXPECT_EQ(ToString(SystemLanguage::Unknown), "Unknown");
  // A number outside the enumeration gives the same name as Unknown.
  EXPECT_EQ(ToString(static_cast<SystemLanguage>(99)), "Unknown");
}

namespace {

// A line is wanted while a sink or the console takes its level.
TEST(LogTest, LinesAreWantedWhileASinkOrTheConsoleTakesThem) {
  engine::Log::SetConsoleEnabled(false);
  // With the console off and no capture alive, even errors are unwanted.
  EXPECT_FALSE(engine::Log::Wants(engine::LogLevel::Error));
  engine::Log::SetConsoleEnabled(true);
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  EXPECT_FALSE(engine::Log::Wants(engine::LogLevel::Info));
  EXPECT_TRUE(engine::Log::Wants(engine::LogLevel::Warning));
  engine::Log::SetConsoleEnabled(false);
  {
    // A capture counts as a sink while it is in scope and takes Info lines although the console is
    // off. Once it is destroyed, Info is unwanted again.
    engine::LogCapture capture;
    EXPECT_TRUE(engine::Log::Wants(engine::LogLevel::Info));
    engine::Log::Info("kept");
    EXPECT_TRUE(capture.Contains("kept"));
  }
  EXPECT_FALSE(engine::Log::Wants(engine::LogLevel::Info));
  // A capture made after an earlier one ended must raise the wanted level again, or this line
  // would be dropped.
  engine::LogCapture late;
  engine::Log::Info("after");
  EXPECT_TRUE(late.Contains("after"));
  engine::Log::SetConsoleEnabled(true);
}

}  // namespace
