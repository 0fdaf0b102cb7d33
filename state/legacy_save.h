#pragma once
// The save record of older versions: one SaveData object in the platform's
// binary object format, members by name.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "state/save_data.h"

namespace state {

struct LegacyResult {
  std::optional<SaveData> record;
  std::string error;  // why the bytes are no save record, when they are not
  explicit operator bool() const { return record.has_value(); }
};

// Members present overwrite a new record's defaults; unknown ones are
// ignored. Bytes of another format, another class or a member of the wrong
// type are refused.
[[nodiscard]] LegacyResult ReadLegacySave(std::span<const uint8_t> bytes);

}  // namespace state
