#pragma once
// One copy of the game per data folder: two copies would write the same
// temporary file and tear each other's saves. The lock is an advisory lock on
// a file in the folder, so it goes with the process however that ends.
#include <string>

namespace state {

class SaveFolderLock {
 public:
  // Takes the lock on "velumbra.lock" in the data folder, at once or not at
  // all. A lock that is not held says why in Error().
  [[nodiscard]] static SaveFolderLock Take();

  SaveFolderLock() = default;
  SaveFolderLock(SaveFolderLock&& other) noexcept;
  SaveFolderLock& operator=(SaveFolderLock&& other) noexcept;
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;
  ~SaveFolderLock();

  [[nodiscard]] bool Held() const { return fd_ >= 0; }
  [[nodiscard]] const std::string& Error() const { return error_; }

 private:
  int fd_ = -1;
  std::string error_;
};

}  // namespace state
