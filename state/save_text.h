#pragma once
// The JSON text of a save record, as stored in "SaveData.json" and "PrefsSave".
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/save_data.h"

namespace state {

// One member per line, two-space indent, UTF-8 without byte-order mark,
// floats always with a decimal point, null for an absent optional date-time.
[[nodiscard]] std::string WriteSaveText(const SaveData& record);

// No real record comes near this: a few kilobytes, plus some thirty bytes per
// room item bought. A longer text is damage, never read. Below it a damaged
// list costs only its tail (kMaxCollectionEntries).
inline constexpr size_t kMaxSaveTextBytes = size_t(8) << 20;
// No player has more room items (113) or profile pictures than this; a
// longer list in a save keeps its first entries.
inline constexpr size_t kMaxCollectionEntries = 1000;

struct SaveTextResult {
  std::optional<SaveData> record;
  std::string error;  // why the text is not a record, when it is not
  // Members read as missing (their defaults kept), and collection entries
  // dropped, each naming the member and why.
  std::vector<std::string> warnings;
  explicit operator bool() const { return record.has_value(); }
};

// A new record overwritten by every member present, in any order; unknown
// members are ignored, missing ones keep their defaults. A member whose value
// is of the wrong type, beyond its type's range or not valid JSON itself (a
// lone surrogate in a string, a number beyond any double) is read as
// missing, with a warning, and a bad entry of a collection is dropped; the
// rest of the record stands. A member given twice takes the last, with a
// warning. An empty text, a text that is not a JSON object, or one over
// kMaxSaveTextBytes is an error. What play can reach is checked after
// reading (HoldToLimits).
[[nodiscard]] SaveTextResult ReadSaveText(std::string_view text);

// The float a number in a save stands for: the nearest one, so that every
// finite float the writer writes (±3.4028235e38 too) reads back; nothing when
// the number lies beyond float range.
[[nodiscard]] std::optional<float> FloatFromNumber(double value);

}  // namespace state
