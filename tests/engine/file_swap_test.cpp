#include "engine/file_swap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "scratch_dir.h"

namespace fs = std::filesystem;

namespace {

class FileSwapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = engine::testing::FreshTestDir("swap");
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  [[nodiscard]] std::string Text(const fs::path& p) const {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path dir_;
};

TEST_F(FileSwapTest, NewTextReplacesTheOldAndNoSideFileStays) {
  const fs::path file = dir_ / "a.json";
  std::ofstream(file) << "old, and longer than the new";
  EXPECT_EQ(engine::ReplaceFileText(file, "new"), std::nullopt);
  EXPECT_EQ(Text(file), "new");
  EXPECT_FALSE(fs::exists(dir_ / "a.json.tmp"));
}

// As root every folder is writable, so the side file is blocked by a folder
// standing at its name.
TEST_F(FileSwapTest, AFailedWriteKeepsTheOldTextAndSaysWhere) {
  const fs::path file = dir_ / "a.json";
  std::ofstream(file) << "old";
  fs::create_directories(dir_ / "a.json.tmp" / "x");
  const auto error = engine::ReplaceFileText(file, "new");
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("a.json.tmp"), std::string::npos) << *error;
  EXPECT_EQ(Text(file), "old");
}

// The side file is written, but a folder stands where it would be renamed to.
TEST_F(FileSwapTest, AFailedRenameIsReportedAndLeavesWhatStoodThere) {
  const fs::path file = dir_ / "a.json";
  fs::create_directories(file / "x");
  const auto error = engine::ReplaceFileText(file, "new");
  ASSERT_TRUE(error) << "the text never reached " << file;
  EXPECT_NE(error->find("a.json"), std::string::npos) << *error;
  EXPECT_TRUE(fs::is_directory(file / "x"));
}

}  // namespace
