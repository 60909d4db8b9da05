/*
 * Pins the numbers the random generator and the clock must reproduce, and the way a test replaces
 * either one. SetRng and SetClock return the source they replace, and null brings the process-wide
 * one back; a test does that before its local replacement goes out of scope.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <set>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/random.h"

namespace numora {
namespace {

TEST(Random, EveryRunDrawsTheSameSequenceFromSeedZero) {
  LcgRandom a(0);
  // State 0 steps to 0 * 134775813 + 1 = 1, which Real divides by 2^32. The next step gives
  // 134775814, and Below scales it: 134775814 * 100 / 2^32 is about 3.14, cut to 3.
  EXPECT_EQ(a.Real(), 1.0 / 4294967296.0);  // state 1
  EXPECT_EQ(a.Below(100), 3);               // state 134775814
  EXPECT_EQ(a.state(), 134775814u);

  LcgRandom b(0), c(0);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(b.Below(1000 + i), c.Below(1000 + i));
}

TEST(Random, DrawsStayInTheirRanges) {
  LcgRandom r(12345);
  std::set<int> seen_of_3;
  for (int i = 0; i < 20000; ++i) {
    const int n = 1 + i % 97;
    const int v = r.Below(n);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, n);
    const double x = r.Real();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    seen_of_3.insert(r.Below(3));
  }
  EXPECT_EQ(seen_of_3, (std::set<int>{0, 1, 2}));
  // Empty and negative ranges answer 0 instead of failing.
  EXPECT_EQ(r.Below(0), 0);
  EXPECT_EQ(r.Below(-5), 0);
  EXPECT_LT(r.Below(2147483647), 2147483647);
}

TEST(Random, ConcurrentDrawsNeitherRepeatNorLoseAStep) {
  LcgRandom shared(0);
  constexpr int kPerThread = 50000;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < kPerThread; ++i) shared.Real();
    });
  for (auto& t : threads) t.join();

  // Thread order does not matter: 4 * 50000 steps from one seed end in one state, and a lost
  // update would end in another.
  LcgRandom sequential(0);
  for (int i = 0; i < 4 * kPerThread; ++i) sequential.Real();
  EXPECT_EQ(shared.state(), sequential.state());
}

TEST(Random, ATestSourceReplacesTheProcessGeneratorWhichKeepsItsPlace) {
  // Earlier draws in the process may have moved this state, so it is read, not assumed.
  const std::uint32_t before = static_cast<LcgRandom&>(Rng()).state();
  Rng().Below(10);

  struct Fixed : RandomSource {
    std::int32_t Below(std::int32_t) override { return 7; }
    double Real() override { return 0.5; }
  } fixed;
  RandomSource* process = SetRng(&fixed);
  EXPECT_EQ(Rng().Below(100), 7);
  EXPECT_EQ(Rng().Real(), 0.5);
  EXPECT_EQ(SetRng(nullptr), &fixed);

  EXPECT_EQ(&Rng(), process);
  // Replays the single Below(10) from the saved state; draws from the replacement must not have
  // advanced it.
  LcgRandom expected(before);
  expected.Below(10);
  EXPECT_EQ(static_cast<LcgRandom&>(Rng()).state(), expected.state());  // not reseeded
}

// Day 0 is 1899-12-30. Before it, the time of day still counts away from zero: 1899-12-29 at 6:00
// is -(1 + 6/24) = -1.25, so DateOf has to cut toward zero, to day -1.
TEST(Clock, DayNumbersCountFromTheEndOf1899) {
  const struct {
    Date date;
    int hour, minute;
    double days;
  } cases[] = {
      {{1899, 12, 30}, 0, 0, 0},        {{1899, 12, 31}, 6, 0, 1.25},    {{1900, 1, 1}, 0, 0, 2},
      {{1900, 3, 1}, 0, 0, 61},         {{2000, 1, 1}, 18, 0, 36526.75}, {{2000, 2, 29}, 0, 0, 36585},
      {{2026, 12, 17}, 12, 0, 46373.5}, {{1899, 12, 29}, 6, 0, -1.25},   {{1800, 1, 1}, 0, 0, -36522},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(EncodeDateTime(c.date, c.hour, c.minute), c.days) << c.days;
    EXPECT_EQ(DateOf(c.days), c.date) << c.days;
  }
  EXPECT_NEAR(EncodeDateTime({2000, 1, 1}, 0, 0, 1.5), 36526 + 1.5 / 86400, 1e-9);
}

TEST(Clock, TestsSetTheTimeAndTheSystemClockIsLocalTime) {
  FixedClock fixed(EncodeDateTime({2026, 12, 17}, 8, 30));
  Clock* system = SetClock(&fixed);
  EXPECT_EQ(Today(), (Date{2026, 12, 17}));
  const double t0 = Now();
  fixed.AdvanceSeconds(2.5);
  // Doubles near 46373 lie about 0.6 microseconds of a day count apart, so the difference is
  // compared with a tolerance.
  EXPECT_NEAR((Now() - t0) * 86400, 2.5, 1e-6);
  EXPECT_EQ(SetClock(nullptr), &fixed);
  EXPECT_EQ(&CurrentClock(), system);

  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const double expected = EncodeDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
                                         local.tm_hour, local.tm_min, local.tm_sec);
  EXPECT_NEAR(Now(), expected, 5.0 / 86400);
}

}  // namespace
}  // namespace numora
