#include "engine/file_swap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <vector>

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

// The seam sees every step of a write and can end it at any of them: what
// came before stays, nothing after it happens.
TEST_F(FileSwapTest, EveryStepPassesTheSeamWhichCanStopTheWriteThere) {
  const fs::path file = dir_ / "a.json";
  std::ofstream(file) << "old";
  std::vector<engine::FileStep> steps;
  engine::SetFileEventHook([&](const engine::FileEvent& e) {
    steps.push_back(e.step);
    return true;
  });
  ASSERT_EQ(engine::ReplaceFileText(file, "new"), std::nullopt);
  using S = engine::FileStep;
  EXPECT_EQ(steps, (std::vector<S>{S::Create, S::Write, S::Close, S::Swap, S::Remove}));
  for (size_t allowed = 0; allowed < 4; ++allowed) {
    SCOPED_TRACE(allowed);
    std::ofstream(file) << "old";
    size_t taken = 0;
    engine::SetFileEventHook([&](const engine::FileEvent&) { return taken++ < allowed; });
    EXPECT_TRUE(engine::ReplaceFileText(file, "new").has_value());
    EXPECT_EQ(Text(file), "old");
  }
  engine::SetFileEventHook(nullptr);
}

TEST_F(FileSwapTest, ASmallFileIsReadWholeAndAnythingElseIsRefusedUnread) {
  const fs::path file = dir_ / "a.json";
  std::ofstream(file) << "12345";
  EXPECT_EQ(engine::ReadSmallFile(file, 5).text, "12345");
  EXPECT_NE(engine::ReadSmallFile(file, 4).error.find("5 bytes, over the limit of 4 bytes"), std::string::npos);
  const fs::path fifo = dir_ / "fifo", zero = dir_ / "zero", folder = dir_ / "folder";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", zero);
  fs::create_directory(folder);
  for (const auto& [path, kind] : {std::pair{fifo, "a named pipe"}, std::pair{zero, "a character device"},
                                   std::pair{folder, "a folder"}}) {
    const engine::SmallFile r = engine::ReadSmallFile(path, 1 << 20);
    EXPECT_FALSE(r.text);
    EXPECT_TRUE(r.notRegular);
    EXPECT_EQ(r.error, "the file " + path.string() + " is " + kind + ", not a regular file");
  }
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
