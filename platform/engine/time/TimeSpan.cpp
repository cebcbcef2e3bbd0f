/*
 * Builds spans from fractional amounts of a unit and prints spans as text. The floating-point
 * builders share Interval, which rounds to whole milliseconds before scaling to ticks, so finer
 * fractions are lost.
 */
#include "platform/engine/time/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/engine/core/Exceptions.h"

namespace engine {
namespace {

TimeSpan Interval(double value, double scale) {
  // NaN fails every comparison and would slip past the range check below into the integer cast.
  if (std::isnan(value)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
  const double millis = value * scale;
  // Rounds halves away from zero, as the cast truncates: FromSeconds(1.0006) is 1000.6 ms and
  // becomes 1001 ms, while 0.4 ms becomes zero.
  const double rounded = millis + (value >= 0 ? 0.5 : -0.5);
  const double limit = static_cast<double>(std::numeric_limits<int64_t>::max()) / TimeSpan::TicksPerMillisecond;
  if (rounded > limit || rounded < -limit) throw OverflowException("TimeSpan overflowed because the duration is too long.");
  return TimeSpan(static_cast<int64_t>(rounded) * TimeSpan::TicksPerMillisecond);
}

}  // namespace

TimeSpan TimeSpan::FromDays(double value) { return Interval(value, 86'400'000.0); }
TimeSpan TimeSpan::FromHours(double value) { return Interval(value, 3'600'000.0); }
TimeSpan TimeSpan::FromMinutes(double value) { return Interval(value, 60'000.0); }
TimeSpan TimeSpan::FromSeconds(double value) { return Interval(value, 1000.0); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return Interval(value, 1.0); }

std::string TimeSpan::ToString() const {
  const bool negative = ticks_ < 0;
  // The smallest int64_t has no positive counterpart, so one is added before negating and again
  // afterwards in unsigned arithmetic: -5 becomes 4, then 5.
  const uint64_t t = negative ? static_cast<uint64_t>(-(ticks_ + 1)) + 1 : static_cast<uint64_t>(ticks_);
  const uint64_t days = t / TicksPerDay;
  const uint64_t rest = t % TicksPerDay;
  const unsigned hours = static_cast<unsigned>(rest / TicksPerHour);
  const unsigned minutes = static_cast<unsigned>((rest / TicksPerMinute) % 60);
  const unsigned seconds = static_cast<unsigned>((rest / TicksPerSecond) % 60);
  const unsigned fraction = static_cast<unsigned>(rest % TicksPerSecond);
  char buffer[64];
  int n = 0;
  if (negative) buffer[n++] = '-';
  // Days and the fraction appear only when they are not zero. Minus one day, 2 h, 3 min and 4.5 s
  // prints as "-1.02:03:04.5000000".
  if (days > 0) n += std::snprintf(buffer + n, sizeof buffer - n, "%llu.", static_cast<unsigned long long>(days));
  n += std::snprintf(buffer + n, sizeof buffer - n, "%02u:%02u:%02u", hours, minutes, seconds);
  if (fraction > 0) std::snprintf(buffer + n, sizeof buffer - n, ".%07u", fraction);
  return buffer;
}

}  // namespace engine
