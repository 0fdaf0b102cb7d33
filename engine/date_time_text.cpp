/*
 * Writes date-times as save-file text and reads them back. Writing splits the value into civil
 * fields, then adds a fraction and a zone suffix where the value has them. Reading moves one
 * position through the text with Digits and Expect, range-checks the fields, builds the ticks and
 * shifts local times into the caller's zone. A mismatch at any step ends the parse with no value.
 */
#include "engine/date_time_text.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// Reads exactly `count` digits at `pos`.
bool Digits(std::string_view text, size_t& pos, size_t count, int& out) {
  // The position moves only after all digits have matched; on failure it stays where it was.
  if (pos + count > text.size()) return false;
  out = 0;
  for (size_t i = 0; i < count; ++i) {
    char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  pos += count;
  return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2000 and 2024 are leap years, 1900 is not.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::string FormatDateTime(const DateTime& value) {
  auto c = value.ToCivil();
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day,
                        c.hour, c.minute, c.second);
  std::string out(buf, size_t(n));
  // Padding to seven digits keeps the leading zeros that give the fraction its value: 50 becomes
  // "0000050" and is written as ".000005".
  if (c.subTicks > 0) {
    char frac[24];
    std::snprintf(frac, sizeof frac, "%07lld", static_cast<long long>(c.subTicks));
    std::string f(frac);
    while (!f.empty() && f.back() == '0') f.pop_back();
    out += '.';
    out += f;
  }
  if (value.kind == DateTimeKind::Utc) {
    out += 'Z';
  } else if (value.kind == DateTimeKind::Local) {
    int32_t off = value.offsetSeconds;
    // The sign is taken before the division, since -1800 / 3600 is 0 and would lose it; the result
    // is "-00:30".
    char sign = off < 0 ? '-' : '+';
    off = std::abs(off);
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", sign, off / 3600, off / 60 % 60);
    out += buf;
  }
  return out;
}

std::optional<DateTime> ParseDateTime(std::string_view text, int32_t localOffsetSeconds) {
  size_t pos = 0;
  int year, month, day, hour, minute, second;
  if (!Digits(text, pos, 4, year) || !Expect(text, pos, '-') || !Digits(text, pos, 2, month) ||
      !Expect(text, pos, '-') || !Digits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
      !Digits(text, pos, 2, hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, minute) ||
      !Expect(text, pos, ':') || !Digits(text, pos, 2, second))
    return std::nullopt;
  // The month is checked before DaysInMonth runs, because that function indexes its table with
  // month - 1.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour > 23 || minute > 59 || second > 59)
    return std::nullopt;
  int64_t sub = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    // The fraction is scaled to seven digits: "25" reads as 25 and is multiplied by ten five
    // times, giving 2500000. An eighth digit stays unread and fails the end-of-text check.
    size_t digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 7) {
      sub = sub * 10 + (text[pos] - '0');
      ++pos;
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    for (; digits < 7; ++digits) sub *= 10;
  }
  auto kind = DateTimeKind::Unspecified;
  int32_t offset = 0;
  if (pos < text.size() && text[pos] == 'Z') {
    ++pos;
    kind = DateTimeKind::Utc;
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    int sign = text[pos] == '-' ? -1 : 1;
    ++pos;
    int oh, om;
    if (!Digits(text, pos, 2, oh) || !Expect(text, pos, ':') || !Digits(text, pos, 2, om) ||
        oh > 14 || om > 59)
      return std::nullopt;
    kind = DateTimeKind::Local;
    offset = sign * (oh * 3600 + om * 60);
  }
  if (pos != text.size()) return std::nullopt;

  auto value = DateTime::FromCivil(year, month, day, hour, minute, second, sub, kind, offset);
  // Moves the clock reading but keeps the moment: 21:00+03:30 read in zone +01:00 adds 3600 -
  // 12600 = -9000 seconds and becomes 18:30+01:00.
  if (kind == DateTimeKind::Local && offset != localOffsetSeconds) {
    value.ticks += int64_t(localOffsetSeconds - offset) * DateTime::kTicksPerSecond;
    value.offsetSeconds = localOffsetSeconds;
  }
  // Checked after the shift, which can leave the range: 0001-01-01T00:00:00+01:00 read in zone 0
  // ends up an hour before the first tick.
  if (value.ticks < 0 || value.ticks > kMaxDateTimeTicks) return std::nullopt;
  return value;
}

}  // namespace engine
