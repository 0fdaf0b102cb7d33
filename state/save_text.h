#pragma once
// The JSON text of a save record, as stored in "SaveData.json" and "PrefsSave".
#include <optional>
#include <string>
#include <string_view>

#include "state/save_data.h"

namespace state {

// One member per line, two-space indent, UTF-8 without byte-order mark,
// floats always with a decimal point, null for an absent optional date-time.
[[nodiscard]] std::string WriteSaveText(const SaveData& record);

struct SaveTextResult {
  std::optional<SaveData> record;
  std::string error;  // why the text is not a record, when it is not
  explicit operator bool() const { return record.has_value(); }
};

// A new record overwritten by every member present, in any order; unknown
// members are ignored, missing ones keep their defaults. An empty text, a
// text that is not a JSON object, or a member of the wrong type is an error.
[[nodiscard]] SaveTextResult ReadSaveText(std::string_view text);

}  // namespace state
