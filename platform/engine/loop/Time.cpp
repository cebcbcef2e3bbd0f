/*
 * Keeps the frame clocks in one static state. Engine::Step advances it through BeginFrame before
 * the frame's other work, and the getters only read it, so code running later in a frame sees the
 * same times. Totals are summed as doubles and narrowed to float only on reading, which keeps
 * rounding errors from piling up.
 */
#include "platform/engine/loop/Time.h"

#include <algorithm>

namespace engine {
namespace {

struct TimeState {
  double time = 0;
  double unscaledTime = 0;
  double realtime = 0;
  double deltaTime = 0;
  double unscaledDeltaTime = 0;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;
  int frameCount = 0;
};

TimeState& S() {
  static TimeState state;
  return state;
}

}  // namespace

float Time::deltaTime() { return static_cast<float>(S().deltaTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(S().unscaledDeltaTime); }
float Time::time() { return static_cast<float>(S().time); }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
double Time::timeAsDouble() { return S().time; }
double Time::unscaledTimeAsDouble() { return S().unscaledTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(S().realtime); }
double Time::realtimeSinceStartupAsDouble() { return S().realtime; }
int Time::frameCount() { return S().frameCount; }
float Time::timeScale() { return S().timeScale; }
// A negative scale becomes 0, so scaled time can stop but not run backwards. The current deltaTime
// stays as it is until the next BeginFrame.
void Time::SetTimeScale(float scale) { S().timeScale = std::max(0.0f, scale); }
float Time::maximumDeltaTime() { return S().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { S().maximumDeltaTime = seconds; }

void Time::BeginFrame(double unscaledSeconds) {
  auto& s = S();
  unscaledSeconds = std::max(0.0, unscaledSeconds);
  s.frameCount++;
  s.unscaledDeltaTime = unscaledSeconds;
  s.unscaledTime += unscaledSeconds;
  s.realtime += unscaledSeconds;
  // The cap applies before the scale: with the default cap of 1/3 s and a scale of 2, a 0.5 s
  // frame adds about 0.667 s of scaled time but 0.5 s of unscaled time.
  s.deltaTime = std::min(unscaledSeconds, static_cast<double>(s.maximumDeltaTime)) * s.timeScale;
  s.time += s.deltaTime;
}

void Time::Reset() { S() = TimeState{}; }

}  // namespace engine
