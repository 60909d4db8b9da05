// The clock: the current local date and time as fractional days (day 0 is
// 1899-12-30, the fraction is the time of day), and today's date. Tests set
// a fixed clock.
#pragma once

namespace numora {

struct Date {
  int year = 1899;
  int month = 12;
  int day = 30;
  bool operator==(const Date&) const = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Local date and time as fractional days.
  virtual double Now() = 0;
};

// Fractional days of a local date and time (before day 0 the value is the day
// number minus the time of day), and the date of a day value.
double EncodeDateTime(const Date& date, int hour = 0, int minute = 0, double second = 0);
Date DateOf(double days);

// A clock that tells the time it was set to (tests).
class FixedClock : public Clock {
 public:
  explicit FixedClock(double now = 0) : now_(now) {}
  double Now() override { return now_; }
  void Set(double now) { now_ = now; }
  void AdvanceSeconds(double seconds) { now_ += seconds / 86400.0; }

 private:
  double now_;
};

// The process clock (the system's local time unless a test installed one).
Clock& CurrentClock();
// Installs a clock (nullptr restores the system clock); returns the previous.
Clock* SetClock(Clock* clock);

// Shorthands: CurrentClock().Now() and the date of it.
double Now();
Date Today();

}  // namespace numora
