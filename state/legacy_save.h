#pragma once
// The save record of older versions: one SaveData object in the platform's
// binary object format, members by name.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "state/save_data.h"

namespace state {

struct LegacyResult {
  std::optional<SaveData> record;
  std::string error;  // why the bytes are no save record, when they are not
  // Members read as missing and collection entries dropped, each naming the member.
  std::vector<std::string> warnings;
  explicit operator bool() const { return record.has_value(); }
};

// Members present overwrite a new record's defaults; unknown ones are
// ignored. A member of the wrong type or out of range is read as missing, with
// a warning, and a bad entry of a collection is dropped. Bytes of another
// format or another class are refused.
[[nodiscard]] LegacyResult ReadLegacySave(std::span<const uint8_t> bytes);

}  // namespace state
