// Any bytes as a save file: the reader never crashes or hangs, and a text it
// accepts, held to what play can reach, gives a record whose own text reads
// back, with no member read as missing or held, to the very same text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "state/player_limits.h"
#include "state/save_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto first = state::ReadSaveText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!first) return 0;
  (void)state::HoldToLimits(*first.record);
  const std::string text = state::WriteSaveText(*first.record);
  auto second = state::ReadSaveText(text);
  if (!second || !second.warnings.empty() || !state::HoldToLimits(*second.record).empty() ||
      state::WriteSaveText(*second.record) != text)
    std::abort();
  return 0;
}
