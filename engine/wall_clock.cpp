/*
 * Keeps time as 100-nanosecond ticks since 0001-01-01 and converts it to and from calendar fields
 * by way of a day number. UtcNow and Now read the system clock unless g_fake is set; then both
 * derive from the same fake UTC time and offset, which SetFake and SetFakeLocal set and Advance
 * moves.
 */
#include "engine/wall_clock.h"

#include <cassert>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

// Days from 0001-01-01 for a proleptic Gregorian date (Hinnant's algorithm,
// shifted from the 1970 epoch).
constexpr int64_t kDaysTo1970 = 719162;

int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so a leap day comes last. 1970-01-01 becomes year 1969, era 4,
  // year 369 of the era, day 306, which adds up to 719162.
  y -= m <= 2;
  // Subtracting 399 first rounds negative years down instead of toward zero.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + int64_t(doe) - 719468 + kDaysTo1970;
}

// The inverse of DaysFromCivil: 719162 gives era 4, year 369, day 306, then month index 10 from
// March, which is January 1, 1970.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z -= kDaysTo1970;
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = int(int64_t(yoe) + era * 400 + (m <= 2));
}

constexpr int64_t kUnixEpochTicks = kDaysTo1970 * DateTime::kTicksPerDay;

bool g_fake = false;
int64_t g_fakeUtc = 0;
int32_t g_fakeOffset = 0;

}  // namespace

// The offset is stored, not applied: the ticks count the clock reading given. Days are checked
// only against 31, so April 31 yields the ticks of May 1.
DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             int64_t subTicks, DateTimeKind kind, int32_t offsetSeconds) {
  assert(month >= 1 && month <= 12 && day >= 1 && day <= 31);
  int64_t days = DaysFromCivil(year, unsigned(month), unsigned(day));
  int64_t t = days * kTicksPerDay + (int64_t(hour) * 3600 + minute * 60 + second) * kTicksPerSecond + subTicks;
  return {t, offsetSeconds, kind};
}

DateTime::Civil DateTime::ToCivil() const {
  Civil c{};
  // Holds for ticks of zero or more, since / and % round toward zero.
  int64_t days = ticks / kTicksPerDay;
  int64_t rest = ticks % kTicksPerDay;
  CivilFromDays(days, c.year, c.month, c.day);
  int64_t secs = rest / kTicksPerSecond;
  c.subTicks = rest % kTicksPerSecond;
  c.hour = int(secs / 3600);
  c.minute = int(secs / 60 % 60);
  c.second = int(secs % 60);
  return c;
}

DateTime DateTime::AddSeconds(double seconds) const {
  DateTime r = *this;
  // Rounds to the nearest tick rather than cutting off.
  r.ticks += int64_t(std::llround(seconds * double(kTicksPerSecond)));
  return r;
}

DateTime DateTime::AddDays(int days) const {
  DateTime r = *this;
  // A day is 24 hours on the clock reading; the offset stays as it was.
  r.ticks += int64_t(days) * kTicksPerDay;
  return r;
}

DateTime DateTime::Date() const {
  DateTime r = *this;
  r.ticks -= ticks % kTicksPerDay;
  return r;
}

namespace WallClock {

DateTime UtcNow() {
  if (g_fake) return {g_fakeUtc, 0, DateTimeKind::Utc};
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  int64_t t = kUnixEpochTicks + int64_t(ts.tv_sec) * DateTime::kTicksPerSecond + ts.tv_nsec / 100;
  return {t, 0, DateTimeKind::Utc};
}

DateTime Now() {
  if (g_fake)
    return {g_fakeUtc + int64_t(g_fakeOffset) * DateTime::kTicksPerSecond, g_fakeOffset,
            DateTimeKind::Local};
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  time_t secs = ts.tv_sec;
  localtime_r(&secs, &local);
  // Seconds east of UTC at this very moment, daylight saving included. Adding them makes the ticks
  // a local reading, so they differ from those of UtcNow.
  auto offset = int32_t(local.tm_gmtoff);
  int64_t t = kUnixEpochTicks + (int64_t(ts.tv_sec) + offset) * DateTime::kTicksPerSecond + ts.tv_nsec / 100;
  return {t, offset, DateTimeKind::Local};
}

void SetFake(int64_t utcTicks, int32_t offsetSeconds) {
  g_fake = true;
  g_fakeUtc = utcTicks;
  g_fakeOffset = offsetSeconds;
}

void SetFakeLocal(int year, int month, int day, int hour, int minute, int second, int32_t offsetSeconds) {
  DateTime local = DateTime::FromCivil(year, month, day, hour, minute, second);
  // 12:00 at an offset of 12600 seconds is stored as 08:30 UTC; Now adds the offset back.
  SetFake(local.ticks - int64_t(offsetSeconds) * DateTime::kTicksPerSecond, offsetSeconds);
}

void Advance(double seconds) {
  assert(g_fake && "WallClock::Advance needs a fake clock: call SetFake first");
  g_fakeUtc += int64_t(std::llround(seconds * double(DateTime::kTicksPerSecond)));
}

void ClearFake() { g_fake = false; }
bool IsFake() { return g_fake; }

}  // namespace WallClock
}  // namespace engine
