#pragma once
// What the save file holds now, for tests of "it is saved": a value in
// memory proves nothing about the disk. Saves are written on the save
// writer's thread: every helper here waits for the saves handed over so far,
// so that a test reads what a restart would find.
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data_dir.h"
#include "engine/prefs.h"
#include "state/save_load.h"

namespace state_test {

// The text of `name` in the current data folder (the save file unless told)
// once the saves under way are on disk; empty when there is no such file.
[[nodiscard]] inline std::string SavedFileText(const std::string& name = "SaveData.json") {
  state::SaveLoad::Flush();
  std::ifstream in(engine::DataDir::Path() / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The record in SaveData.json of the current data folder, parsed, once the
// saves under way are on disk; null when the file is missing or is not a
// JSON record.
[[nodiscard]] inline nlohmann::json SavedRecord() {
  nlohmann::json record = nlohmann::json::parse(SavedFileText(), nullptr, false);
  return record.is_discarded() ? nlohmann::json() : record;
}

// The stored copy "PrefsSave" once the saves under way have written it.
[[nodiscard]] inline std::string SavedStoredCopy() {
  state::SaveLoad::Flush();
  return engine::Prefs::GetString("PrefsSave");
}

}  // namespace state_test
