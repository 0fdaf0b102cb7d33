/*
 * Checks date texts in both directions: each value must format to an exact text and parse back to
 * an equal value, and malformed or out-of-range texts must be refused.
 */
#include "engine/date_time_text.h"

#include <gtest/gtest.h>

namespace {

using engine::DateTime;
using engine::DateTimeKind;

TEST(DateTimeTextTest, WritesTheRoundTripFormForEachKind) {
  struct Case {
    DateTime value;
    const char* text;
  };
  // Fractions count units of 100 ns and lose their trailing zeros, so 2'500'000 is written .25 and
  // 1 as .0000001. An offset of 12600 s is +03:30. A local time at offset 0 gets +00:00, because Z
  // marks UTC.
  const Case cases[] = {
      {DateTime::FromCivil(2025, 3, 1, 21, 0, 0, 2'500'000, DateTimeKind::Local, 12600), "2025-03-01T21:00:00.25+03:30"},
      {DateTime::FromCivil(2025, 3, 1, 21, 0, 0, 0, DateTimeKind::Local, -16200), "2025-03-01T21:00:00-04:30"},
      {DateTime::FromCivil(2025, 3, 1, 21, 0, 0, 0, DateTimeKind::Local, 0), "2025-03-01T21:00:00+00:00"},
      {DateTime::FromCivil(2024, 2, 29, 0, 0, 5, 1, DateTimeKind::Utc), "2024-02-29T00:00:05.0000001Z"},
      {DateTime::FromCivil(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Unspecified), "0001-01-01T00:00:00"},
      {DateTime{engine::kMaxDateTimeTicks, 0, DateTimeKind::Unspecified}, "9999-12-31T23:59:59.9999999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::FormatDateTime(c.value), c.text);
    auto back = engine::ParseDateTime(c.text, c.value.offsetSeconds);
    ASSERT_TRUE(back) << c.text;
    EXPECT_EQ(*back, c.value) << c.text;
  }
}

TEST(DateTimeTextTest, RefusesMalformedTexts) {
  // 2025 has no 29 February, and the last second of 9999 at -01:00 falls in year 10000 in UTC.
  for (const char* text : {"", "2025-03-01", "2025-03-01 21:00:00", "2025-13-01T00:00:00", "2025-02-29T00:00:00",
                           "2025-03-01T24:00:00", "2025-03-01T21:00:00.", "2025-03-01T21:00:00+3:30",
                           "2025-03-01T21:00:00+03:30 ", "0000-01-01T00:00:00", "9999-12-31T23:59:59-01:00",
                           "2025-03-01T21:00:00Z+01:00", "+025-03-01T21:00:00"})
    EXPECT_FALSE(engine::ParseDateTime(text, 0)) << text;
}

}  // namespace
