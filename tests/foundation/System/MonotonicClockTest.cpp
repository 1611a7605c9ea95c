/*
 * Checks that adding milliseconds to a timespec keeps the nanoseconds below one second and carries
 * the rest into the seconds.
 */
#include <gtest/gtest.h>

#include "foundation/System/MonotonicClock.h"

using namespace Tessel::System;

TEST(MonotonicClock, AddMillisecondsCarriesIntoTheSeconds)
{
  struct Case { timespec start; int milliseconds; timespec expected; };
  // In the third row 999999999 ns plus 1 ms is 1000999999 ns, which becomes one more second and
  // 999999 ns.
  const Case cases[] = {
    {{5, 500000000}, 999, {6, 499000000}},
    {{5, 0}, 999, {5, 999000000}},
    {{5, 999999999}, 1, {6, 999999}},
    {{5, 123}, 0, {5, 123}},
    {{5, 1000}, 2500, {7, 500001000}},
    {{5, 999000000}, 1000, {6, 999000000}},
  };
  for (const Case& c : cases)
  {
    const timespec result = AddMilliseconds(c.start, c.milliseconds);
    EXPECT_EQ(result.tv_sec, c.expected.tv_sec) << c.start.tv_nsec << " + " << c.milliseconds;
    EXPECT_EQ(result.tv_nsec, c.expected.tv_nsec) << c.start.tv_nsec << " + " << c.milliseconds;
  }
}
