/*
 * Keeps one process-wide clock state behind a mutex and answers the date and time from it in one
 * of two modes. In system mode a reading is the system clock plus an offset; in virtual mode it is
 * a stored local tick count that frames, Advance and SetNow move. Local and UTC readings differ by
 * the host's zone offset in both modes.
 */
#include "platform/engine/time/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

// Ticks between 0001-01-01 and the Unix epoch.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;

struct ClockState {
  std::mutex mutex;
  bool isVirtual = false;
  int64_t virtualLocalTicks = 0;
  int64_t offsetTicks = 0;  // added to the system clock
  // Frame time too short to make a whole tick yet, carried from one OnFrame call to the next.
  double pendingSeconds = 0;
};

ClockState& State() {
  static ClockState state;
  return state;
}

int64_t SystemUtcTicks() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

int64_t LocalOffsetTicks() {
  // The offset is the one in force at the real current moment, even in virtual mode. tm_gmtoff
  // counts seconds east of UTC, so UTC+2 gives 7200 s, or 72,000,000,000 ticks.
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

}  // namespace

DateTime Clock::Now() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.isVirtual) return DateTime(s.virtualLocalTicks, DateTimeKind::Local);
  return DateTime(SystemUtcTicks() + LocalOffsetTicks() + s.offsetTicks, DateTimeKind::Local);
}

DateTime Clock::UtcNow() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.isVirtual) return DateTime(s.virtualLocalTicks - LocalOffsetTicks(), DateTimeKind::Utc);
  return DateTime(SystemUtcTicks() + s.offsetTicks, DateTimeKind::Utc);
}

void Clock::UseVirtual(DateTime localStart) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.isVirtual = true;
  s.virtualLocalTicks = localStart.Ticks();
  // A remainder left by an earlier virtual run must not leak into the new start time.
  s.pendingSeconds = 0;
  s.offsetTicks = 0;
}

void Clock::UseSystem() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.isVirtual = false;
  s.offsetTicks = 0;
}

bool Clock::IsVirtual() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.isVirtual;
}

void Clock::Advance(TimeSpan span) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.isVirtual)
    s.virtualLocalTicks += span.Ticks();
  else
    s.offsetTicks += span.Ticks();
}

void Clock::SetNow(DateTime local) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // In system mode the new offset replaces the old one. With the system at 10:00 and 12:00 asked
  // for, it becomes two hours and time runs on from there.
  if (s.isVirtual)
    s.virtualLocalTicks = local.Ticks();
  else
    s.offsetTicks = local.Ticks() - (SystemUtcTicks() + LocalOffsetTicks());
}

void Clock::OnFrame(double unscaledSeconds) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.isVirtual) return;
  // Whole ticks only; the remainder waits for the next frame so nothing drifts.
  s.pendingSeconds += unscaledSeconds;
  // A frame of 1/60 s is about 166,666.67 ticks: 166,666 are added now and roughly 0.67 of a tick
  // stays pending.
  const auto ticks = static_cast<int64_t>(s.pendingSeconds * TimeSpan::TicksPerSecond);
  s.pendingSeconds -= static_cast<double>(ticks) / TimeSpan::TicksPerSecond;
  s.virtualLocalTicks += ticks;
}

}  // namespace engine
