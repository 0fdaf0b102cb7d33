#include "state/save_load.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/data_dir.h"
#include "engine/date_time_text.h"
#include "engine/file_swap.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "state/heart_regen.h"
#include "state/legacy_save.h"
#include "state/save_text.h"

namespace state::SaveLoad {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefsKey = "PrefsSave";

std::string BackupPath() { return (engine::DataDir::Path() / "SaveDataBak.bak").string(); }
std::string ErrorLogPath() { return (engine::DataDir::Path() / "save_error.log").string(); }

struct StoreError {
  std::string step;
  std::string message;
};

std::string SystemMessage(int err) { return std::strerror(err); }

// Writes the whole text and pushes it to the disk before closing.
std::optional<StoreError> WriteDurably(const std::string& path, const std::string& text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return StoreError{"create the temporary file " + path, SystemMessage(errno)};
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int err = errno;
      ::close(fd);
      return StoreError{"write the temporary file " + path, SystemMessage(err)};
    }
    done += size_t(n);
  }
  if (::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    return StoreError{"flush the temporary file " + path, SystemMessage(err)};
  }
  if (::close(fd) != 0) return StoreError{"close the temporary file " + path, SystemMessage(errno)};
  return std::nullopt;
}

// The backup becomes the current save file: a second name for it when the
// file system has links, else a copy. No save file yet: the backup stays.
std::optional<StoreError> KeepBackup(const std::string& save, const std::string& backup) {
  if (::link(save.c_str(), backup.c_str()) == 0 || errno == ENOENT) return std::nullopt;
  if (errno == EEXIST) {
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT)
      return StoreError{"replace the backup " + backup, SystemMessage(errno)};
    if (::link(save.c_str(), backup.c_str()) == 0) return std::nullopt;
  }
  std::error_code ec;
  fs::copy_file(save, backup, fs::copy_options::overwrite_existing, ec);
  if (ec) return StoreError{"copy the save file to the backup " + backup, ec.message()};
  return std::nullopt;
}

// Puts the flushed temporary file in place of the save file, and the old save
// file in place of the backup. Renames only, so the save file always holds
// either the old or the new text, never part of one.
std::optional<StoreError> Replace(const std::string& tmp, const std::string& save, const std::string& backup) {
  // One swap: the save file takes the new text, the temporary name the old one.
  if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, save.c_str(), RENAME_EXCHANGE) == 0) {
    if (::rename(tmp.c_str(), backup.c_str()) != 0)
      return StoreError{"move the old save file to the backup " + backup, SystemMessage(errno)};
    return std::nullopt;
  }
  // No save file yet, or a file system without the swap.
  if (errno != ENOENT) {
    if (auto error = KeepBackup(save, backup)) return error;
  }
  if (::rename(tmp.c_str(), save.c_str()) != 0)
    return StoreError{"replace the save file " + save, SystemMessage(errno)};
  return std::nullopt;
}

std::string GeneralDateTime(const engine::DateTime& t) {
  auto c = t.ToCivil();
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, c.hour,
                c.minute, c.second);
  return buf;
}

void ReportStoreFailure(const StoreError& e) {
  std::string description = "SaveError: cannot " + e.step + ": " + e.message +
                            "\n   at SaveLoad.Save (" + e.step + ")";
  std::string text = "Save failed at " + GeneralDateTime(engine::WallClock::Now()) + "\n" + description;
  // Best effort: a folder that refused the save may refuse the log too.
  std::ofstream log(ErrorLogPath(), std::ios::binary | std::ios::trunc);
  log << text;
  engine::Log::Error("[SaveLoad] Save failed: cannot " + e.step + ": " + e.message +
                     " (play goes on; details in save_error.log)");
}

// The store itself, telling whether it reached the disk.
bool Store(const SaveData& record) {
  const std::string path = GetPath();
  const std::string backup = BackupPath();
  const std::string tmp = path + ".tmp";
  const std::string text = WriteSaveText(record);

  std::optional<StoreError> error = WriteDurably(tmp, text);
  if (!error) error = Replace(tmp, path, backup);
  // The stored copy goes last, so that its write is not part of the flush
  // above; it is written whether or not the file store worked.
  engine::Prefs::SetString(kPrefsKey, text);
  if (error) {
    ReportStoreFailure(*error);
    return false;
  }
  // A legacy file still here was imported into this record: now it is safe on disk.
  std::error_code ec;
  if (fs::exists(GetPathOld(), ec)) fs::remove(GetPathOld(), ec);
  return true;
}

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

std::string Stamp(const engine::DateTime& t) {
  auto c = t.ToCivil();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
  return buf;
}

// Moves `path` to "<path>.<why>-<local time>[-n]", a name no store ever
// touches, so that the next stores can neither overwrite nor rotate it out.
// Returns the new name, or nothing (with a warning) when it cannot be moved.
std::optional<std::string> MoveAside(const std::string& path, const char* why) {
  const std::string base = path + "." + why + "-" + Stamp(engine::WallClock::Now());
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
    if (errno == EEXIST) continue;
    // A file system without the no-replace rename: look first.
    if (errno == EINVAL || errno == ENOSYS) {
      std::error_code ec;
      if (fs::exists(aside, ec)) continue;
      if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
    }
    break;
  }
  engine::Log::Warning("[SaveLoad] Cannot move " + path + " aside: " + SystemMessage(errno));
  return std::nullopt;
}

void KeepUnusable(const std::string& path) {
  if (auto aside = MoveAside(path, "unusable"))
    engine::Log::Warning("[SaveLoad] The unusable file " + FileName(path) + " is kept as " + *aside);
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string& error) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  // No real save comes near the limit; reading a huge file would cost far more.
  if (!ec && size > kMaxSaveTextBytes) {
    error = "the file " + path + " is " + std::to_string(size) + " bytes, over the limit of " +
            std::to_string(kMaxSaveTextBytes) + " bytes for a save record";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  return std::move(text).str();
}

void LogWarnings(const std::string& source, const std::vector<std::string>& warnings) {
  for (const auto& w : warnings) engine::Log::Warning("[SaveLoad] " + source + ": " + w + ", its default kept");
}

// A text of the stored copy, read as a record, its bad members logged.
SaveTextResult ReadStoredCopy(const std::string& text) {
  auto r = ReadSaveText(text);
  LogWarnings(kPrefsKey, r.warnings);
  return r;
}

// A record at level 0 or below while a stored copy exists gives way to the
// stored copy, which is also written over the file read; a stored copy that
// is no record changes nothing.
SaveTextResult LoadFile(const std::string& path) {
  std::string error;
  auto text = ReadWholeFile(path, error);
  if (!text) return {std::nullopt, error, {}};
  auto result = ReadSaveText(*text);
  LogWarnings(FileName(path), result.warnings);
  if (!result || result.record->Level > 0 || !engine::Prefs::HasKey(kPrefsKey)) return result;

  std::string stored = engine::Prefs::GetString(kPrefsKey);
  auto fromStored = ReadStoredCopy(stored);
  if (!fromStored) {
    engine::Log::Warning("[SaveLoad] Stored copy is unreadable (" + fromStored.error + "); keeping " + path);
    return result;
  }
  if (stored != *text) {
    // Through a side file, so a crash here cannot truncate the save.
    if (auto failure = engine::ReplaceFileText(path, stored))
      engine::Log::Warning("[SaveLoad] Cannot write the stored copy over " + path + ": " + *failure);
  }
  return fromStored;
}

// Values no player can have are held to what the game can show and use.
SaveData Playable(SaveData r) {
  if (r.Level < 0) {
    engine::Log::Warning("[SaveLoad] Level " + std::to_string(r.Level) + " is below 0; 0 is used");
    r.Level = 0;
  }
  if (r.HeartCount < 0 || r.HeartCount > kMaxHearts) {
    const int held = std::clamp(r.HeartCount, 0, kMaxHearts);
    engine::Log::Warning("[SaveLoad] HeartCount " + std::to_string(r.HeartCount) + " is outside 0 to " +
                         std::to_string(kMaxHearts) + "; " + std::to_string(held) + " is used");
    r.HeartCount = held;
  }
  // A clock set back, or a damaged save: the regeneration would grant nothing until that date.
  const engine::DateTime now = engine::WallClock::Now();
  if (r.HeartTime.ticks > now.ticks) {
    engine::Log::Warning("[SaveLoad] HeartTime " + engine::FormatDateTime(r.HeartTime) +
                         " is in the future; now is used");
    r.HeartTime = now;
  }
  return r;
}

}  // namespace

std::string GetPath() { return (engine::DataDir::Path() / "SaveData.json").string(); }
std::string GetPathOld() { return engine::DataDir::Path().string() + "/SaveData.zrq"; }

void Save(const SaveData& record) { (void)Store(record); }

SaveData Load() {
  std::error_code ec;
  const std::string path = GetPath();
  const std::string backup = BackupPath();
  if (fs::exists(path, ec)) {
    auto r = LoadFile(path);
    if (r) return Playable(std::move(*r.record));
    engine::Log::Warning("[SaveLoad] Failed to load main save: " + r.error);
    KeepUnusable(path);
  }
  if (fs::exists(backup, ec)) {
    engine::Log::Warning("[SaveLoad] Attempting to load from backup...");
    auto r = LoadFile(backup);
    if (r) return Playable(std::move(*r.record));
    engine::Log::Error("[SaveLoad] Failed to load backup save: " + r.error);
    KeepUnusable(backup);
  }
  if (engine::Prefs::HasKey(kPrefsKey)) {
    auto r = ReadStoredCopy(engine::Prefs::GetString(kPrefsKey));
    if (r) {
      SaveData record = Playable(std::move(*r.record));
      Save(record);
      return record;
    }
    engine::Log::Warning("[SaveLoad] Stored copy is unreadable (" + r.error + "); starting a new record");
  }
  SaveData fresh;
  Save(fresh);
  return fresh;
}

SaveData PreLoad() {
  const std::string old = GetPathOld();
  std::error_code ec;
  if (!fs::exists(old, ec)) return Load();

  std::string error;
  LegacyResult legacy;
  if (auto bytes = ReadWholeFile(old, error)) {
    legacy = ReadLegacySave(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    error = legacy.error;
  }
  if (!legacy) {
    engine::Log::Warning("[SaveLoad] Legacy save ignored (" + error + "); loading the normal save");
    KeepUnusable(old);
    return Load();
  }
  LogWarnings(FileName(old), legacy.warnings);
  SaveData record = Playable(std::move(*legacy.record));
  const std::string path = GetPath();
  if (fs::exists(path, ec)) {
    // The save file it replaces becomes the backup with this store; a copy
    // aside outlives the backup's rotation.
    std::error_code copyError;
    const std::string copy = path + ".replaced-" + Stamp(engine::WallClock::Now());
    fs::copy_file(path, copy, fs::copy_options::skip_existing, copyError);
    engine::Log::Info("[SaveLoad] Importing the legacy save " + old + " in place of " + FileName(path) +
                      ", which becomes the backup " + BackupPath() +
                      (copyError ? "" : " and is also kept as " + copy));
  } else {
    engine::Log::Info("[SaveLoad] Importing the legacy save " + old);
  }
  if (!Store(record))
    engine::Log::Warning("[SaveLoad] The imported legacy save could not be stored; " + old +
                         " is kept until a save succeeds");
  return record;
}

}  // namespace state::SaveLoad
