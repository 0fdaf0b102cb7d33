/*
 * Claims the data folder for one process through flock on a lock file; the returned object owns
 * the descriptor, and with it the lock, until it is destroyed or assigned over.
 */
#include "state/save_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/data_dir.h"

namespace state {

SaveFolderLock SaveFolderLock::Take() {
  SaveFolderLock lock;
  const auto folder = engine::DataDir::Path();
  const std::string path = (folder / "velumbra.lock").string();
  // O_CLOEXEC keeps a program started from this process from inheriting the descriptor, which
  // would hold the lock on after the game ends.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    lock.error_ = "cannot open the lock file " + path + ": " + std::strerror(errno);
    return lock;
  }
  int result = 0;
  do result = ::flock(fd, LOCK_EX | LOCK_NB);
  while (result != 0 && errno == EINTR);
  if (result != 0) {
    // Saved before close, which may change errno.
    const int err = errno;
    ::close(fd);
    lock.error_ = err == EWOULDBLOCK
                      ? "another copy of the game is already running on the data folder " + folder.string() +
                            "; close it first (VELUMBRA_DATA_DIR chooses another folder)"
                      : "cannot lock " + path + ": " + std::strerror(err);
    return lock;
  }
  lock.fd_ = fd;
  return lock;
}

SaveFolderLock::SaveFolderLock(SaveFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(std::move(other.error_)) {}

SaveFolderLock& SaveFolderLock::operator=(SaveFolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    // The source is left at -1, so its destructor does not close the descriptor now owned here.
    fd_ = std::exchange(other.fd_, -1);
    error_ = std::move(other.error_);
  }
  return *this;
}

// Closing the only descriptor of the open file lets the lock go.
SaveFolderLock::~SaveFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace state
