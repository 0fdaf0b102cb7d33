/*
 * Wraps the system calls of a file write into steps that first ask an optional hook and report
 * failure as text. ReplaceFileText chains them: it fills a side file, exchanges it with the real
 * one and removes the old text now under the side name, or renames where no exchange exists.
 * MoveAside and ReadSmallFile call the system directly, without the hook. The hook is the only
 * state shared between calls, guarded by a mutex.
 */
#include "engine/file_swap.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>

#include "engine/wall_clock.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::mutex g_hookMutex;
std::shared_ptr<const FileEventHook> g_hook;

// False when the seam stops this step; errno then reads as an I/O error.
bool Allowed(FileStep step, const fs::path& path, const fs::path& to = {}, std::string_view data = {}) {
  // The copy keeps the hook alive while it runs outside the lock, so a slow hook blocks no other
  // thread and one that calls SetFileEventHook does not deadlock.
  std::shared_ptr<const FileEventHook> hook;
  {
    const std::lock_guard lock(g_hookMutex);
    hook = g_hook;
  }
  if (!hook || !*hook || (*hook)(FileEvent{step, path, to, data})) return true;
  errno = EIO;
  return false;
}

std::string Failed(const std::string& what, int err) { return "cannot " + what + ": " + std::strerror(err); }

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string Stamp(const DateTime& t) {
  const auto c = t.ToCivil();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
  return buf;
}

}  // namespace

void SetFileEventHook(FileEventHook hook) {
  const std::lock_guard lock(g_hookMutex);
  g_hook = hook ? std::make_shared<const FileEventHook>(std::move(hook)) : nullptr;
}

std::optional<std::string> WriteWholeFile(const fs::path& path, std::string_view text, bool flush) {
  // O_TRUNC empties an existing file at once, which is why ReplaceFileText aims this at a side
  // file. The 0600 mode applies only when the file is created.
  const int fd = Allowed(FileStep::Create, path) ? ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)
                                                 : -1;
  if (fd < 0) return Failed("write " + path.string(), errno);
  size_t done = 0;
  // A write may take fewer bytes than asked, so the loop goes on from `done`, asking the hook
  // again each time. Empty text skips the loop and leaves an empty file.
  while (done < text.size()) {
    const ssize_t n = Allowed(FileStep::Write, path, {}, text.substr(done))
                          ? ::write(fd, text.data() + done, text.size() - done)
                          : -1;
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so an I/O error stands in for it.
      const int err = n == 0 ? EIO : errno;
      ::close(fd);
      return Failed("write " + path.string(), err);
    }
    done += size_t(n);
  }
  if (flush && (!Allowed(FileStep::Flush, path) || ::fsync(fd) != 0)) {
    // Saved first, since the close may overwrite errno.
    const int err = errno;
    ::close(fd);
    return Failed("flush " + path.string() + " to the disk", err);
  }
  // A step stopped by the hook still closes the descriptor, so a simulated failure does not leak
  // it.
  if (!Allowed(FileStep::Close, path)) {
    ::close(fd);
    return Failed("close " + path.string(), EIO);
  }
  // Some file systems report a failed write only at close, so its result counts too.
  if (::close(fd) != 0) return Failed("close " + path.string(), errno);
  return std::nullopt;
}

SwapResult SwapInto(const fs::path& from, const fs::path& to) {
  SwapResult r;
  if (!Allowed(FileStep::Swap, from, to)) {
    r.error = Failed("put " + from.string() + " in place of " + to.string(), errno);
    return r;
  }
  // A swap would move a folder standing there; a rename would refuse it.
  struct stat st {};
  // lstat does not follow links: a link to a folder passes here and is swapped as a link.
  if (::lstat(to.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    r.error = Failed("put " + from.string() + " in place of " + to.string(), EISDIR);
    return r;
  }
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
    r.displaced = true;
    return r;
  }
  // These errors mean the kernel or file system has no exchange; the caller picks another way.
  if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
    r.unsupported = true;
    return r;
  }
  // Nothing at `to` yet: a plain rename puts the file there.
  if (errno == ENOENT && ::access(from.c_str(), F_OK) == 0) {
    if (::rename(from.c_str(), to.c_str()) == 0) return r;
  }
  r.error = Failed("put " + from.string() + " in place of " + to.string(), errno);
  return r;
}

std::optional<std::string> RenameFile(const fs::path& from, const fs::path& to) {
  if (!Allowed(FileStep::Rename, from, to) || ::rename(from.c_str(), to.c_str()) != 0)
    return Failed("move " + from.string() + " to " + to.string(), errno);
  return std::nullopt;
}

std::optional<std::string> LinkFile(const fs::path& from, const fs::path& to) {
  if (!Allowed(FileStep::Link, from, to)) return Failed("link " + from.string() + " as " + to.string(), errno);
  if (::link(from.c_str(), to.c_str()) == 0) return std::nullopt;
  // link refuses a name already taken, so the old one is removed and the link tried once more.
  if (errno == EEXIST && ::unlink(to.c_str()) == 0 && ::link(from.c_str(), to.c_str()) == 0) return std::nullopt;
  return Failed("link " + from.string() + " as " + to.string(), errno);
}

std::optional<std::string> RemoveFile(const fs::path& path) {
  if (!Allowed(FileStep::Remove, path)) return Failed("remove " + path.string(), errno);
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return std::nullopt;
  return Failed("remove " + path.string(), errno);
}

std::optional<std::string> FlushFolder(const fs::path& folder) {
  if (!Allowed(FileStep::FlushFolder, folder)) return Failed("flush the folder " + folder.string(), errno);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Failed("open the folder " + folder.string(), errno);
  const bool ok = ::fsync(fd) == 0;
  const int err = errno;
  ::close(fd);
  // Some file systems cannot flush a folder; their renames are as durable as they get.
  if (!ok && err != EINVAL && err != ENOTSUP) return Failed("flush the folder " + folder.string(), err);
  return std::nullopt;
}

std::optional<std::string> ReplaceFileText(const fs::path& path, std::string_view text) {
  fs::path tmp = path;
  tmp += ".tmp";
  // On failure the side file may hold part of the text, but `path` has not been touched.
  if (auto error = WriteWholeFile(tmp, text, false)) return error;
  // A swap, unlike a rename over the old file, does not make the file system
  // push the new text out at once.
  const SwapResult swap = SwapInto(tmp, path);
  // An unsupported swap moved nothing, so the side file still holds the new text to rename.
  if (swap.unsupported) return RenameFile(tmp, path);
  if (swap.error) return swap.error;
  if (swap.displaced) (void)RemoveFile(tmp);  // the old text; the next write empties it anyway
  return std::nullopt;
}

std::optional<fs::path> MoveAside(const fs::path& path, std::string_view why, std::string& error) {
  const std::string base = path.string() + "." + std::string(why) + "-" + Stamp(WallClock::Now());
  // The stamp counts whole seconds, so two moves within one second want the same name: the second
  // gets "-2", and the last number tried is 999.
  for (int n = 1; n < 1000; ++n) {
    const fs::path aside = n == 1 ? base : base + "-" + std::to_string(n);
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
    if (errno == EEXIST) continue;
    // A file system without the no-replace rename: look first.
    if (errno == EINVAL || errno == ENOSYS) {
      std::error_code ec;
      // symlink_status sees the link itself, so a dangling link also counts as a taken name.
      if (fs::exists(fs::symlink_status(aside, ec))) continue;
      if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
    }
    break;
  }
  error = std::strerror(errno);
  return std::nullopt;
}

SmallFile ReadSmallFile(const fs::path& path, size_t limit) {
  SmallFile r;
  // Not blocking: a named pipe with no writer would hold the open for good.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    r.error = Failed("open " + path.string(), errno);
    return r;
  }
  struct stat st {};
  // Inspects the open descriptor rather than the path, so the file checked is the one read even if
  // the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0) {
    r.error = Failed("inspect " + path.string(), errno);
    ::close(fd);
    return r;
  }
  if (!S_ISREG(st.st_mode)) {
    r.notRegular = true;
    r.error = "the file " + path.string() + " is " + KindOf(st.st_mode) + ", not a regular file";
    ::close(fd);
    return r;
  }
  if (uint64_t(st.st_size) > limit) {
    r.tooLarge = true;
    r.error = "the file " + path.string() + " is " + std::to_string(st.st_size) + " bytes, over the limit of " +
              std::to_string(limit) + " bytes";
    ::close(fd);
    return r;
  }
  std::string text(size_t(st.st_size), '\0');
  size_t done = 0;
  // One byte more than the limit tells a file that grew while being read.
  for (;;) {
    if (done == text.size()) {
      if (text.size() > limit) break;
      // With a limit of 1000 and a 100-byte file, the full buffer grows to min(1001, 4196) = 1001.
      // A read of 0 then ends at 100 bytes, while a file that grew past the limit fills all 1001
      // and is refused below.
      text.resize(std::min(limit + 1, text.size() + std::max<size_t>(4096, text.size())));
    }
    const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      r.error = Failed("read " + path.string(), errno);
      ::close(fd);
      return r;
    }
    if (n == 0) break;
    done += size_t(n);
  }
  ::close(fd);
  // Drops the unused room, including when the file shrank after its size was taken.
  text.resize(done);
  if (text.size() > limit) {
    r.tooLarge = true;
    r.error = "the file " + path.string() + " is over the limit of " + std::to_string(limit) + " bytes";
    return r;
  }
  r.text = std::move(text);
  return r;
}

}  // namespace engine
