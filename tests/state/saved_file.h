#pragma once
// What the save file holds now, for tests of "it is saved": a value in
// memory proves nothing about the disk.
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/data_dir.h"

namespace state_test {

// The record in SaveData.json of the current data folder, parsed; null when
// the file is missing or is not a JSON record.
[[nodiscard]] inline nlohmann::json SavedRecord() {
  std::ifstream in(engine::DataDir::Path() / "SaveData.json");
  if (!in) return nullptr;
  nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
  return record.is_discarded() ? nlohmann::json() : record;
}

}  // namespace state_test
