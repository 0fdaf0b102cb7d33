#pragma once
// What the save writer has put on disk by now. Stores are written on the
// writer's thread; these wait for every store handed over so far, so that a
// test reads what a restart would find.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/data_dir.h"
#include "engine/prefs.h"
#include "state/save_data.h"
#include "state/save_load.h"
#include "state/save_text.h"

namespace state_test {

// The text of `name` in the data folder once the stores under way have
// ended; empty when there is no such file.
[[nodiscard]] inline std::string ReadSaveFileNow(const std::string& name = "SaveData.json") {
  state::SaveLoad::Flush();
  std::ifstream in(engine::DataDir::Path() / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The record the save file holds now, as the reader reads it (no record
// when the file is missing or unreadable).
[[nodiscard]] inline std::optional<state::SaveData> SavedRecordNow() {
  auto r = state::ReadSaveText(ReadSaveFileNow());
  return r ? std::move(r.record) : std::nullopt;
}

// The stored copy "PrefsSave" once the stores under way have ended.
[[nodiscard]] inline std::string StoredCopyNow() {
  state::SaveLoad::Flush();
  return engine::Prefs::GetString("PrefsSave");
}

}  // namespace state_test
