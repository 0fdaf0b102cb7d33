#include "state/save_load.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/data_dir.h"
#include "engine/date_time_text.h"
#include "engine/file_swap.h"
#include "engine/latest_writer.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "state/heart_regen.h"
#include "state/legacy_save.h"
#include "state/player_limits.h"
#include "state/save_text.h"

namespace state::SaveLoad {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefsKey = "PrefsSave";

fs::path BackupPath(const fs::path& folder) { return folder / "SaveDataBak.bak"; }
fs::path SavePath(const fs::path& folder) { return folder / "SaveData.json"; }

// Whether the last store that ran reached the disk (the legacy import asks).
std::atomic<bool> g_lastStoreDone{false};
uint64_t g_handedOver = 0;  // game-loop thread only

struct StoreError {
  std::string step;
  std::string message;
};

std::string GeneralDateTime(const engine::DateTime& t) {
  auto c = t.ToCivil();
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, c.hour, c.minute,
                c.second);
  return buf;
}

void ReportStoreFailure(const fs::path& folder, const StoreError& e) {
  std::string description = "SaveError: " + e.message + "\n   at SaveLoad.Save (" + e.step + ")";
  std::string text = "Save failed at " + GeneralDateTime(engine::WallClock::Now()) + "\n" + description;
  // Best effort: a folder that refused the save may refuse the log too.
  (void)engine::WriteWholeFile(folder / "save_error.log", text, false);
  engine::Log::Error("[SaveLoad] Save failed: " + e.message + " (play goes on; details in save_error.log)");
}

// The old save file becomes the backup: a second name for it when the file
// system cannot swap, else a copy.
std::optional<std::string> KeepBackup(const fs::path& save, const fs::path& backup) {
  if (!engine::LinkFile(save, backup)) return std::nullopt;
  std::error_code ec;
  if (!fs::exists(save, ec)) return std::nullopt;  // no save file yet: the backup stays
  fs::copy_file(save, backup, fs::copy_options::overwrite_existing, ec);
  if (ec) return "cannot copy the save file to the backup " + backup.string() + ": " + ec.message();
  return std::nullopt;
}

// The pushed temporary file takes the save file's place in one step, and the
// old save file the backup's: the save file always holds either the old or
// the new text, never part of one.
std::optional<StoreError> PutInPlace(const fs::path& tmp, const fs::path& save, const fs::path& backup) {
  const engine::SwapResult swap = engine::SwapInto(tmp, save);
  if (swap.error) return StoreError{"replace the save file", *swap.error};
  if (swap.displaced) {
    if (auto error = engine::RenameFile(tmp, backup)) return StoreError{"keep the backup", *error};
    return std::nullopt;
  }
  if (swap.unsupported) {
    if (auto error = KeepBackup(save, backup)) return StoreError{"keep the backup", *error};
    if (auto error = engine::RenameFile(tmp, save)) return StoreError{"replace the save file", *error};
  }
  return std::nullopt;
}

// The store itself, on the writer's thread. The stored copy goes first: a
// store cut short after it leaves a stored copy newer than the save file,
// never older, so the level-0 rule of the load can only bring a save forward.
bool Store(const fs::path& folder, const std::string& text) {
  const fs::path save = SavePath(folder);
  fs::path tmp = save;
  tmp += ".tmp";
  std::optional<StoreError> error;
  if (auto failure = engine::Prefs::TrySetString(kPrefsKey, text))
    error = StoreError{"write the stored copy", *failure};
  if (!error) {
    if (auto failure = engine::WriteWholeFile(tmp, text, true))
      error = StoreError{"write the temporary file", *failure};
  }
  if (!error) error = PutInPlace(tmp, save, BackupPath(folder));
  if (!error) {
    if (auto failure = engine::FlushFolder(folder)) error = StoreError{"flush the data folder", *failure};
  }
  if (error) {
    ReportStoreFailure(folder, *error);
    return false;
  }
  // A legacy file still here was imported into this record: now it is safe on disk.
  std::error_code ec;
  const fs::path legacy = folder.string() + "/SaveData.zrq";
  if (fs::exists(legacy, ec)) (void)engine::RemoveFile(legacy);
  return true;
}

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

std::string Stamp(const engine::DateTime& t) {
  auto c = t.ToCivil();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
  return buf;
}

void KeepUnusable(const std::string& path) {
  std::string error;
  if (auto aside = engine::MoveAside(path, "unusable", error))
    engine::Log::Warning("[SaveLoad] The unusable file " + FileName(path) + " is kept as " + aside->string());
  else
    engine::Log::Warning("[SaveLoad] Cannot move " + path + " aside: " + error);
}

bool Present(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// At most the size limit is read; a named pipe or a device is never read
// at all, so neither can hold up the start.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string& error) {
  engine::SmallFile read = engine::ReadSmallFile(path, kMaxSaveTextBytes);
  if (!read.text) error = read.error + (read.tooLarge ? " for a save record" : "");
  return std::move(read.text);
}

void LogWarnings(const std::string& source, const std::vector<std::string>& warnings) {
  static constexpr std::string_view kMissing = "read as missing";
  for (const auto& w : warnings) {
    const bool missing = w.size() >= kMissing.size() && w.compare(w.size() - kMissing.size(), kMissing.size(), kMissing) == 0;
    engine::Log::Warning("[SaveLoad] " + source + ": " + w + (missing ? ", its default kept" : ""));
  }
}

// A text read as a record, its bad members and the numbers beyond play logged.
SaveTextResult ReadRecord(const std::string& source, std::string_view text) {
  auto r = ReadSaveText(text);
  LogWarnings(source, r.warnings);
  if (r) LogWarnings(source, HoldToLimits(*r.record));
  return r;
}

// A record at level 0 or below while a stored copy exists gives way to the
// stored copy, which is also written over the file read; a stored copy that
// is no record changes nothing.
SaveTextResult LoadFile(const std::string& path) {
  std::string error;
  auto text = ReadWholeFile(path, error);
  if (!text) return {std::nullopt, error, {}};
  auto result = ReadRecord(FileName(path), *text);
  if (!result || result.record->Level > 0 || !engine::Prefs::HasKey(kPrefsKey)) return result;

  std::string stored = engine::Prefs::GetString(kPrefsKey);
  if (stored == *text) return result;
  auto fromStored = ReadRecord(kPrefsKey, stored);
  if (!fromStored) {
    engine::Log::Warning("[SaveLoad] Stored copy is unreadable (" + fromStored.error + "); keeping " + path);
    return result;
  }
  engine::Log::Warning("[SaveLoad] " + FileName(path) + " holds level " + std::to_string(result.record->Level) +
                       "; the stored copy (level " + std::to_string(fromStored.record->Level) + ") replaces it");
  // Through a side file, so a crash here cannot truncate the save.
  if (auto failure = engine::ReplaceFileText(path, stored))
    engine::Log::Warning("[SaveLoad] Cannot write the stored copy over " + path + ": " + *failure);
  return fromStored;
}

// A date-time in the future (a clock set back, or a damaged save) would lock
// or stretch what counts from it until that date.
void HoldToNow(const char* name, engine::DateTime& t, const engine::DateTime& now) {
  if (t.ticks <= now.ticks) return;
  engine::Log::Warning(std::string("[SaveLoad] ") + name + " " + engine::FormatDateTime(t) +
                       " is in the future; now is used");
  t = now;
}
void HoldToNow(const char* name, OptionalDateTime& t, const engine::DateTime& now) {
  if (t) HoldToNow(name, *t, now);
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
  const engine::DateTime now = engine::WallClock::Now();
  HoldToNow("HeartTime", r.HeartTime, now);
  HoldToNow("ExtraMagnetTime", r.ExtraMagnetTime, now);
  HoldToNow("ExtratimerTime", r.ExtratimerTime, now);
  HoldToNow("ExtraStarTime", r.ExtraStarTime, now);
  HoldToNow("InfiniteHeartTime", r.InfiniteHeartTime, now);
  HoldToNow("InviteTime", r.InviteTime, now);
  HoldToNow("FortuneWhTime", r.FortuneWhTime, now);
  HoldToNow("InitPackLastTime", r.InitPackLastTime, now);
  HoldToNow("RowPackLastTime", r.RowPackLastTime, now);
  return r;
}

// A store the caller waits for, telling whether it reached the disk.
bool StoreNow(const SaveData& record) {
  Save(record);
  Flush();
  return g_lastStoreDone.load();
}

}  // namespace

std::string GetPath() { return SavePath(engine::DataDir::Path()).string(); }
std::string GetPathOld() { return engine::DataDir::Path().string() + "/SaveData.zrq"; }

void Save(const SaveData& record) {
  ++g_handedOver;
  // The text is made here, from the record as it is now; the writer owns its copy.
  engine::LatestWriter::Post("save", [folder = engine::DataDir::Path(), text = WriteSaveText(record)] {
    g_lastStoreDone = Store(folder, text);
  });
}

void Flush() { engine::LatestWriter::Flush(); }

uint64_t SavesHandedOver() { return g_handedOver; }

SaveData Load() {
  Flush();
  const std::string path = GetPath();
  const std::string backup = BackupPath(engine::DataDir::Path()).string();
  if (Present(path)) {
    auto r = LoadFile(path);
    if (r) return Playable(std::move(*r.record));
    engine::Log::Warning("[SaveLoad] Failed to load main save: " + r.error);
    KeepUnusable(path);
  }
  if (Present(backup)) {
    engine::Log::Warning("[SaveLoad] Attempting to load from backup...");
    auto r = LoadFile(backup);
    if (r) return Playable(std::move(*r.record));
    engine::Log::Error("[SaveLoad] Failed to load backup save: " + r.error);
    KeepUnusable(backup);
  }
  if (engine::Prefs::HasKey(kPrefsKey)) {
    auto r = ReadRecord(kPrefsKey, engine::Prefs::GetString(kPrefsKey));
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
  Flush();
  const std::string old = GetPathOld();
  if (!Present(old)) return Load();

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
  LogWarnings(FileName(old), HoldToLimits(*legacy.record));
  SaveData record = Playable(std::move(*legacy.record));
  const std::string path = GetPath();
  if (Present(path)) {
    // The save file it replaces becomes the backup with this store; a copy
    // aside outlives the backup's rotation.
    std::error_code copyError;
    const std::string copy = path + ".replaced-" + Stamp(engine::WallClock::Now());
    fs::copy_file(path, copy, fs::copy_options::skip_existing, copyError);
    engine::Log::Info("[SaveLoad] Importing the legacy save " + old + " in place of " + FileName(path) +
                      ", which becomes the backup " + BackupPath(engine::DataDir::Path()).string() +
                      (copyError ? "" : " and is also kept as " + copy));
  } else {
    engine::Log::Info("[SaveLoad] Importing the legacy save " + old);
  }
  if (!StoreNow(record))
    engine::Log::Warning("[SaveLoad] The imported legacy save could not be stored; " + old +
                         " is kept until a save succeeds");
  return record;
}

}  // namespace state::SaveLoad
