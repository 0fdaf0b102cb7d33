#pragma once
// Local wall-clock date-times, as the player's phone shows them. Tests set the
// instant and the zone; the game reads only Now().
#include <cstdint>
#include <string>

namespace engine {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date-time in 100 ns ticks since 0001-01-01 00:00:00 of its own
// zone (the local wall time for Local), with the UTC offset it was read at.
struct DateTime {
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

  int64_t ticks = 0;
  int32_t offsetSeconds = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  // Civil fields to ticks; month 1-12, day 1-31. No range checks beyond asserts.
  [[nodiscard]] static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                                          int second = 0, int64_t subTicks = 0,
                                          DateTimeKind kind = DateTimeKind::Local,
                                          int32_t offsetSeconds = 0);
  struct Civil {
    int year, month, day, hour, minute, second;
    int64_t subTicks;  // below one second, 0 to 9,999,999
  };
  [[nodiscard]] Civil ToCivil() const;

  // The same kind and offset, moved by a span. Whole days keep the time of day.
  [[nodiscard]] DateTime AddSeconds(double seconds) const;
  [[nodiscard]] DateTime AddDays(int days) const;
  // The start (00:00) of this date.
  [[nodiscard]] DateTime Date() const;
  // Seconds from `earlier` to this, on the wall-clock ticks (as the platform
  // does it: offsets are not taken into account).
  [[nodiscard]] double SecondsSince(const DateTime& earlier) const {
    return double(ticks - earlier.ticks) / double(kTicksPerSecond);
  }
  // The instant, for comparing date-times read in different zones.
  [[nodiscard]] int64_t UtcTicks() const { return kind == DateTimeKind::Utc ? ticks : ticks - int64_t(offsetSeconds) * kTicksPerSecond; }

  friend bool operator==(const DateTime& a, const DateTime& b) {
    return a.ticks == b.ticks && a.kind == b.kind && a.offsetSeconds == b.offsetSeconds;
  }
  friend bool operator<(const DateTime& a, const DateTime& b) { return a.ticks < b.ticks; }
  friend bool operator>(const DateTime& a, const DateTime& b) { return b < a; }
  friend bool operator<=(const DateTime& a, const DateTime& b) { return !(b < a); }
  friend bool operator>=(const DateTime& a, const DateTime& b) { return !(a < b); }
};

namespace WallClock {
// Local now, kind Local, with the zone's current UTC offset.
[[nodiscard]] DateTime Now();
// Universal now, kind Utc.
[[nodiscard]] DateTime UtcNow();

// Test control: freeze the instant (UTC ticks) and a fixed zone offset.
void SetFake(int64_t utcTicks, int32_t offsetSeconds);
// Freeze at a local civil time in a fixed zone.
void SetFakeLocal(int year, int month, int day, int hour, int minute, int second,
                  int32_t offsetSeconds);
void Advance(double seconds);  // only while fake
void ClearFake();
[[nodiscard]] bool IsFake();
}  // namespace WallClock

}  // namespace engine
