/*
 * Converts between a tick count and Gregorian calendar fields, and does date arithmetic on the
 * ticks. DateToTicks turns a date into ticks and Decompose is its inverse; the calendar getters,
 * AddMonths and ToString start from Decompose. The other Add methods end in AddTicks, which keeps
 * the kind and refuses results outside years 1 to 9999.
 */
#include "platform/engine/time/DateTime.h"

#include <cstdio>

#include "platform/engine/core/Exceptions.h"
#include "platform/engine/time/Clock.h"

namespace engine {
namespace {

// Days before each month: entry month - 1 is the total before that month, and the difference to
// the next entry is its length. The thirteenth entry lets December work the same way.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

int64_t DateToTicks(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12)
    throw ArgumentOutOfRangeException("Year, Month, and Day parameters describe an un-representable DateTime.");
  const int* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  // The month must already be checked here, since it indexes the table.
  if (day < 1 || day > days[month] - days[month - 1])
    throw ArgumentOutOfRangeException("Year, Month, and Day parameters describe an un-representable DateTime.");
  const int64_t y = year - 1;
  // Whole days since 0001-01-01: 365 per completed year, plus their leap days, plus the days of
  // this year. For 2000-03-01, 1999 years give 729,635 + 499 - 19 + 4 = 730,119, and the 60 days
  // of January and February make 730,179.
  const int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
  return n * TimeSpan::TicksPerDay;
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  if (ticks < 0 || ticks > MaxTicks) throw ArgumentOutOfRangeException("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  // 24:00 and a leap second of 60 are refused, so a time of day never spills into the next day.
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      millisecond < 0 || millisecond > 999)
    throw ArgumentOutOfRangeException("Hour, Minute, and Second parameters describe an un-representable DateTime.");
  ticks_ = DateToTicks(year, month, day) + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::Now() { return Clock::Now(); }
DateTime DateTime::UtcNow() { return Clock::UtcNow(); }

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) throw ArgumentOutOfRangeException("Month must be between one and twelve.");
  const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  return days[month] - days[month - 1];
}

void DateTime::Decompose(int& year, int& month, int& day) const {
  // Peels off cycles of 400, 100, 4 and 1 years, which last 146,097, 36,524, 1,461 and 365 days; n
  // keeps the days left over.
  int n = static_cast<int>(ticks_ / TimeSpan::TicksPerDay);
  const int y400 = n / 146097;
  n -= y400 * 146097;
  int y100 = n / 36524;
  // The fourth century of a cycle is one day longer, so its last day divides to 4 and must be put
  // back into century 3. Day 146,096 does this and comes out as 0400-12-31.
  if (y100 == 4) y100 = 3;
  n -= y100 * 36524;
  const int y4 = n / 1461;
  n -= y4 * 1461;
  int y1 = n / 365;
  // The same correction for December 31 of a leap year, the 366th day of the last year in its
  // group.
  if (y1 == 4) y1 = 3;
  n -= y1 * 365;
  year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
  // The fourth year of a group is a leap year, except in the last group of a century (y4 is 24),
  // unless that century is the fourth.
  const int* days = (y1 == 3 && (y4 != 24 || y100 == 3)) ? kDaysToMonth366 : kDaysToMonth365;
  // No month exceeds 31 days, so n / 32 + 1 never overshoots and the loop only moves forward. In a
  // common year n = 59 starts at month 2, moves to 3 and gives March 1.
  int m = (n >> 5) + 1;
  while (n >= days[m]) ++m;
  month = m;
  day = n - days[m - 1] + 1;
}

int DateTime::Year() const { int y, m, d; Decompose(y, m, d); return y; }
int DateTime::Month() const { int y, m, d; Decompose(y, m, d); return m; }
int DateTime::Day() const { int y, m, d; Decompose(y, m, d); return d; }

int DateTime::DayOfYear() const {
  int y, m, d;
  Decompose(y, m, d);
  const int* days = IsLeapYear(y) ? kDaysToMonth366 : kDaysToMonth365;
  return days[m - 1] + d;
}

engine::DayOfWeek DateTime::DayOfWeek() const {
  // Day 0, 0001-01-01, is a Monday, so adding 1 lines the remainder up with Sunday = 0.
  return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  // Compares with the room left on either side instead of adding first, so the sum cannot
  // overflow.
  if (ticks > MaxTicks - ticks_ || ticks < -ticks_)
    throw ArgumentOutOfRangeException("The added or subtracted value results in an un-representable DateTime.");
  return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddMilliseconds(double value) const {
  // The later cast truncates toward zero, so half a unit is added away from zero first: 1.5
  // becomes 2 and -1.5 becomes -2.
  const double millis = value + (value >= 0 ? 0.5 : -0.5);
  // The bound is the length of the whole calendar in milliseconds; past it the result could not be
  // a valid date. Checking before the cast keeps the tick product within 64 bits.
  if (millis <= -315537897600000.0 || millis >= 315537897600000.0)
    throw ArgumentOutOfRangeException("Value to add was out of range.");
  return AddTicks(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double value) const { return AddMilliseconds(value * 1000.0); }
DateTime DateTime::AddMinutes(double value) const { return AddMilliseconds(value * 60'000.0); }
DateTime DateTime::AddHours(double value) const { return AddMilliseconds(value * 3'600'000.0); }
DateTime DateTime::AddDays(double value) const { return AddMilliseconds(value * 86'400'000.0); }

DateTime DateTime::AddMonths(int months) const {
  int y, m, d;
  Decompose(y, m, d);
  // Months are counted from zero here so that division and remainder carry into the year.
  int i = m - 1 + months;
  if (i >= 0) {
    m = i % 12 + 1;
    y += i / 12;
  } else {
    // Division truncates toward zero, so negative counts need their own formula. January minus one
    // month has i = -1, giving month 12 and one year less.
    m = 12 + (i + 1) % 12;
    y += (i - 11) / 12;
  }
  if (y < 1 || y > 9999) throw ArgumentOutOfRangeException("The added or subtracted value results in an un-representable DateTime.");
  const int dim = DaysInMonth(y, m);
  // A day the target month lacks becomes its last day: January 31 plus one month is February 28 or
  // 29. The time of day is kept.
  if (d > dim) d = dim;
  return DateTime(DateToTicks(y, m, d) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

std::string DateTime::ToString() const {
  int y, m, d;
  Decompose(y, m, d);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, Hour(), Minute(), Second());
  return buffer;
}

}  // namespace engine
