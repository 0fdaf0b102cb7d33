#pragma once
// Whole-file writes that a crash can never leave half done, the steps they
// are made of, and a bounded read of a small file. Every step goes through
// one seam, so that a test can fail or stop a write at any of them.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One step of a file write, as the seam sees it.
enum class FileStep { Create, Write, Flush, Close, Swap, Rename, Link, Remove, FlushFolder };

struct FileEvent {
  FileStep step;
  std::filesystem::path path;  // the file (the folder for FlushFolder; the source of Swap, Rename and Link)
  std::filesystem::path to;    // the destination of Swap, Rename and Link
  std::string_view data;       // what a Write writes; valid during the call only
};

// Test seam: called before every step below, on the thread that takes it.
// Returning false fails the step as an I/O error would, so a test can end a
// write at any step (a killed process takes no further step). Set it only
// while no write runs; an empty hook lets every step through.
using FileEventHook = std::function<bool(const FileEvent&)>;
void SetFileEventHook(FileEventHook hook);

// Writes `text` to `path` through a side file ("<path>.tmp") swapped into
// place. Nothing on failure: the old file stays. Not flushed to the disk:
// for files a crash may take back to their last version. Returns what went
// wrong, with the file it concerns, for the caller to log.
[[nodiscard]] std::optional<std::string> ReplaceFileText(const std::filesystem::path& path, std::string_view text);

// Creates or empties `path` and writes `text`; with `flush`, pushes it to
// the disk before closing.
[[nodiscard]] std::optional<std::string> WriteWholeFile(const std::filesystem::path& path, std::string_view text,
                                                        bool flush);

// Puts `from` at `to` in one step. When `to` existed, its old file is left at
// `from` (`displaced`); when the file system cannot swap, `unsupported` is
// set and nothing moved.
struct SwapResult {
  std::optional<std::string> error;
  bool displaced = false;
  bool unsupported = false;
};
[[nodiscard]] SwapResult SwapInto(const std::filesystem::path& from, const std::filesystem::path& to);
[[nodiscard]] std::optional<std::string> RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);
// A second name `to` for `from`, replacing a file there.
[[nodiscard]] std::optional<std::string> LinkFile(const std::filesystem::path& from, const std::filesystem::path& to);
// A missing file is no error.
[[nodiscard]] std::optional<std::string> RemoveFile(const std::filesystem::path& path);
// Makes the renames in `folder` durable.
[[nodiscard]] std::optional<std::string> FlushFolder(const std::filesystem::path& folder);

// Moves `path` to "<path>.<why>-<local time>[-n]", a name nothing writes
// to. Returns the new name, or nothing with the reason in `error`.
[[nodiscard]] std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string_view why,
                                                             std::string& error);

// A read of at most `limit` bytes. Anything but a regular file (a named
// pipe, a device, a folder, a link to one) is refused before a byte is read,
// as is a file over the limit.
struct SmallFile {
  std::optional<std::string> text;
  std::string error;      // why there is no text
  bool notRegular = false;
  bool tooLarge = false;
};
[[nodiscard]] SmallFile ReadSmallFile(const std::filesystem::path& path, size_t limit);

}  // namespace engine
