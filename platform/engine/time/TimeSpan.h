/*
 * Stores a span as one signed 64-bit tick count and derives every unit from it. Constructors and
 * builders scale their input to ticks, the whole-unit getters split the count into clock parts,
 * and the Total getters express the entire span in one unit. Arithmetic and comparison work on the
 * ticks directly.
 */
#pragma once
// A signed span of time in 100-nanosecond ticks, as the game's runtime keeps it.
#include <cstdint>
#include <string>

namespace engine {

class TimeSpan {
 public:
  // The factors are 64-bit, so multiplying an int by one of them is done in 64 bits; a single day
  // in ticks already exceeds 32 bits.
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  // Parts are summed without a range check and carry over: 0 hours and 90 minutes is the same span
  // as 1 hour and 30 minutes.
  constexpr TimeSpan(int hours, int minutes, int seconds)
      : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
  constexpr TimeSpan(int days, int hours, int minutes, int seconds)
      : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
               seconds * TicksPerSecond) {}

  static constexpr TimeSpan Zero() { return TimeSpan(); }
  // The From* builders round to the nearest millisecond, like the runtime's.
  static TimeSpan FromDays(double value);
  static TimeSpan FromHours(double value);
  static TimeSpan FromMinutes(double value);
  static TimeSpan FromSeconds(double value);
  static TimeSpan FromMilliseconds(double value);
  // Exact, with no rounding to milliseconds.
  static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }

  constexpr int64_t Ticks() const { return ticks_; }
  // The parts truncate toward zero and each carries the sign of the span: minus 90 minutes gives
  // Hours() -1 and Minutes() -30.
  constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
  constexpr int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
  constexpr int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
  constexpr int Milliseconds() const {
    return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000);
  }
  // The whole span in one unit, fraction included: 90 minutes has TotalHours() 1.5 but Hours() 1.
  constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  constexpr double TotalMilliseconds() const {
    return static_cast<double>(ticks_) / TicksPerMillisecond;
  }

  // This span, or zero when it is negative: the clock set back takes nothing away.
  constexpr TimeSpan ClampedToZero() const { return ticks_ < 0 ? TimeSpan() : *this; }
  // Keeps the length and drops the sign: minus five minutes gives five minutes here, but zero from
  // ClampedToZero.
  constexpr TimeSpan Duration() const { return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_); }

  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  // Results must stay within the range of int64_t ticks.
  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr TimeSpan& operator+=(TimeSpan o) { ticks_ += o.ticks_; return *this; }
  constexpr TimeSpan& operator-=(TimeSpan o) { ticks_ -= o.ticks_; return *this; }
  // Compares the signed ticks and also supplies ==, so a negative span sorts before zero.
  constexpr auto operator<=>(const TimeSpan&) const = default;

  // "[-][d.]hh:mm:ss[.fffffff]", the runtime's constant format.
  std::string ToString() const;

 private:
  int64_t ticks_ = 0;
};

}  // namespace engine
