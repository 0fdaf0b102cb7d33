/*
 * Checks the engine clock under a fake local time, covering its zone offset, UTC and advancing,
 * and the conversion between calendar dates and ticks. The fake is state shared behind free
 * functions, so the test that sets it clears it again at its end.
 */
#include "engine/wall_clock.h"

#include <gtest/gtest.h>

using engine::DateTime;
namespace WallClock = engine::WallClock;

TEST(WallClock, FakeLocalTimeCarriesItsZone) {
  WallClock::SetFakeLocal(2026, 3, 21, 20, 30, 0, 3 * 3600 + 1800);
  DateTime now = WallClock::Now();
  auto c = now.ToCivil();
  EXPECT_EQ(c.year, 2026);
  EXPECT_EQ(c.month, 3);
  EXPECT_EQ(c.day, 21);
  EXPECT_EQ(c.hour, 20);
  EXPECT_EQ(c.minute, 30);
  EXPECT_EQ(now.offsetSeconds, 12600);
  EXPECT_EQ(now.kind, engine::DateTimeKind::Local);
  // 20:30 less the offset of 3 h 30 min is 17:00.
  EXPECT_EQ(WallClock::UtcNow().ToCivil().hour, 17);
  WallClock::Advance(3600 * 4);
  // Four hours after 20:30 is 00:30, so the local date rolls over.
  EXPECT_EQ(WallClock::Now().ToCivil().day, 22);
  WallClock::ClearFake();
}

TEST(WallClock, CivilRoundTripAcrossLeapYearsAndTheEpoch) {
  struct Case { int y, m, d; };
  // Covers the first representable day, a leap day in a century year divisible by 400, and 1 March
  // 2100, which follows 28 February.
  for (Case c : {Case{1, 1, 1}, Case{1970, 1, 1}, Case{2000, 2, 29}, Case{2024, 12, 31}, Case{2100, 3, 1}}) {
    auto t = DateTime::FromCivil(c.y, c.m, c.d, 13, 5, 9, 1234567);
    auto back = t.ToCivil();
    EXPECT_EQ(back.year, c.y);
    EXPECT_EQ(back.month, c.m);
    EXPECT_EQ(back.day, c.d);
    EXPECT_EQ(back.hour, 13);
    EXPECT_EQ(back.second, 9);
    EXPECT_EQ(back.subTicks, 1234567);
  }
  EXPECT_EQ(DateTime::FromCivil(1, 1, 1).ticks, 0);
  // 1970-01-01 in ticks since 0001-01-01, as legacy date-times count them.
  EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).ticks, 621355968000000000LL);
}
