#include "state/save_folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "state_test_env.h"

namespace {

using state::SaveFolderLock;

class SaveFolderLockTest : public state_test::StateTestEnv {
 protected:
  // Whether a fresh process can take the lock on the same data folder.
  static bool AnotherProcessTakesIt() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(SaveFolderLock::Take().Held() ? 0 : 3);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
};

TEST_F(SaveFolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  auto first = std::make_unique<SaveFolderLock>(SaveFolderLock::Take());
  ASSERT_TRUE(first->Held()) << first->Error();
  EXPECT_TRUE(Exists("velumbra.lock"));

  SaveFolderLock second = SaveFolderLock::Take();
  EXPECT_FALSE(second.Held());
  EXPECT_NE(second.Error().find("another copy of the game is already running on the data folder " + dir_.string()),
            std::string::npos)
      << second.Error();

  // Moving the lock keeps it held; destroying the last holder lets it go.
  SaveFolderLock moved = std::move(*first);
  first.reset();
  EXPECT_FALSE(SaveFolderLock::Take().Held());
  moved = SaveFolderLock();
  EXPECT_TRUE(SaveFolderLock::Take().Held());
}

TEST_F(SaveFolderLockTest, ASecondProcessOnTheSameFolderIsRefused) {
  EXPECT_TRUE(AnotherProcessTakesIt());  // the lock dies with its process
  {
    SaveFolderLock mine = SaveFolderLock::Take();
    ASSERT_TRUE(mine.Held()) << mine.Error();
    EXPECT_FALSE(AnotherProcessTakesIt());
  }
  EXPECT_TRUE(AnotherProcessTakesIt());
}

}  // namespace
