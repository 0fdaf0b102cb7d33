// Any bytes as a legacy save: the reader never crashes or hangs, and a record
// it accepts is one the save file can store and read back whole.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "state/legacy_save.h"
#include "state/save_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto legacy = state::ReadLegacySave(std::span(data, size));
  if (!legacy) {
    if (legacy.error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const std::string text = state::WriteSaveText(*legacy.record);
  auto back = state::ReadSaveText(text);
  if (!back || !back.warnings.empty() || state::WriteSaveText(*back.record) != text) std::abort();
  return 0;
}
