/*
 * Converts between calendar dates and day numbers counted from 30 December 1899, with the time of
 * day as the fraction. Both directions go through days since 1970-01-01 and shift by the same
 * kDay0. Now and Today read the clock set by SetClock, or the system's local time when none is
 * set.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

namespace numora {

namespace {

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
long DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, which puts a leap day at the year's end; January and February
  // belong to the year before.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

Date CivilFromDays(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
  return {y, m, d};
}

// This is -25569, so 1970-01-01 is day 25569.
const long kDay0 = DaysFromCivil(1899, 12, 30);

class SystemClock : public Clock {
 public:
  double Now() override {
    const auto now = std::chrono::system_clock::now();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    const std::time_t secs = static_cast<std::time_t>(micros / 1000000);
    std::tm local{};
    localtime_r(&secs, &local);
    const double second = local.tm_sec + static_cast<double>(micros % 1000000) / 1e6;
    return EncodeDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, local.tm_hour,
                          local.tm_min, second);
  }
};

SystemClock& TheSystemClock() {
  static SystemClock clock;
  return clock;
}

std::atomic<Clock*> g_clock{nullptr};

}  // namespace

double EncodeDateTime(const Date& date, int hour, int minute, double second) {
  const double days = static_cast<double>(DaysFromCivil(date.year, date.month, date.day) - kDay0);
  const double fraction = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
  // Before day 0 the fraction still counts forward within the day, so the
  // value is the day number minus the fraction.
  return days >= 0 ? days + fraction : days - fraction;
}

// Truncation towards zero matches EncodeDateTime: -1.25 is 06:00 on day -1, 1899-12-29, where
// rounding down would give the day before.
Date DateOf(double days) { return CivilFromDays(static_cast<long>(std::trunc(days)) + kDay0); }

Clock& CurrentClock() {
  Clock* c = g_clock.load();
  return c ? *c : TheSystemClock();
}

// The clock is not owned and must outlive its use. Null brings back the system clock, and the
// result is never null, so it can be passed back to restore the earlier clock.
Clock* SetClock(Clock* clock) {
  Clock* previous = g_clock.exchange(clock);
  return previous ? previous : &TheSystemClock();
}

double Now() { return CurrentClock().Now(); }
Date Today() { return DateOf(Now()); }

}  // namespace numora
