#pragma once
// The round-trip text form of a date-time in the save file:
// 2025-03-01T21:00:00.25+03:30 (local), ...Z (universal), no suffix (unspecified);
// up to seven fraction digits, trailing zeros dropped.
#include <optional>
#include <string>
#include <string_view>

#include "engine/wall_clock.h"

namespace engine {

[[nodiscard]] std::string FormatDateTime(const DateTime& value);

// Parses the form above (fraction and suffix optional). A local date-time
// written in another zone is moved into `localOffsetSeconds`, the zone the
// game runs in now, so that it compares with WallClock::Now(). Nothing on a
// malformed text or a date out of range.
[[nodiscard]] std::optional<DateTime> ParseDateTime(std::string_view text,
                                                            int32_t localOffsetSeconds);

// The latest representable date-time, 9999-12-31T23:59:59.9999999.
inline constexpr int64_t kMaxDateTimeTicks = 3'155'378'975'999'999'999;

}  // namespace engine
