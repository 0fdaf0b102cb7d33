#pragma once
// A fresh data folder, stored settings, log capture and a fixed local clock
// (+03:30) for each test of the save and state code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/data_dir.h"
#include "engine/log.h"
#include "engine/notifications.h"
#include "engine/prefs.h"
#include "engine/wall_clock.h"
#include "saved_file.h"

namespace state_test {

inline constexpr int32_t kTehran = 3 * 3600 + 30 * 60;

class StateTestEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = std::filesystem::temp_directory_path() / ("velumbra-state-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir_);
    engine::DataDir::Override(dir_);
    engine::Prefs::Reload();
    engine::Log::SetQuiet(true);
    engine::Log::Clear();
    engine::WallClock::SetFakeLocal(2025, 3, 1, 21, 0, 0, kTehran);
    engine::Notifications::SetBackend(nullptr);
  }
  void TearDown() override {
    engine::Notifications::SetBackend(nullptr);
    engine::WallClock::ClearFake();
    engine::Prefs::Reload();
    engine::DataDir::Override({});
    std::filesystem::remove_all(dir_);
  }

  // A store that is on disk before the next one is handed over: successive
  // stores each rotate the backup, none is dropped for a newer one.
  static void Stored(const state::SaveData& record) {
    state::SaveLoad::Save(record);
    state::SaveLoad::Flush();
  }

  [[nodiscard]] std::filesystem::path File(const std::string& name) const { return dir_ / name; }
  [[nodiscard]] bool Exists(const std::string& name) const {
    state::SaveLoad::Flush();
    return std::filesystem::exists(File(name));
  }
  // What the file holds once the stores under way have ended.
  [[nodiscard]] std::string Read(const std::string& name) const { return SavedFileText(name); }
  // Written once the stores under way have ended, so that none writes over it.
  void Write(const std::string& name, const std::string& text) const {
    state::SaveLoad::Flush();
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out << text;
  }

  std::filesystem::path dir_;
};

}  // namespace state_test
