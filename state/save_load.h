#pragma once
// Stores and loads the player record: the save file with a backup, a full copy
// under the stored-settings key "PrefsSave", and a one-time import of the
// legacy binary save. Called on the game-loop thread; a store is written on
// the save writer's thread (engine::LatestWriter), so that no frame waits for
// the disk. Reads wait for the stores handed over before them.
#include <cstdint>
#include <string>

#include "state/save_data.h"

namespace state::SaveLoad {

// Hands the record's text to the save writer and returns at once. The
// writer stores the copy under "PrefsSave" first, then the save file (a
// temporary file pushed to the disk, swapped into place, the old file as the
// backup, the folder flushed): a store cut short anywhere leaves the last
// whole store, or this one, for the next start. A store still waiting when
// a newer one comes is dropped. Never fails the caller: a failure is written
// to "save_error.log" and logged once.
void Save(const SaveData& record);

// Waits until every store handed over so far is on disk (or has failed).
void Flush();

// Stores handed over since the start, each counted whether it was written
// or dropped for a newer one: how often play saved, as a test counts it.
[[nodiscard]] uint64_t SavesHandedOver();

// Loads the save file, else the backup, else the stored copy, else a new
// record (stored at once). Always returns a usable record: bad members read
// as their defaults, every number is held to what play can reach
// (HoldToLimits; a level below 0 and a heart count outside 0 to 5 are held to
// the nearest, date-times in the future to now, each with a warning), and a
// file that cannot be read at all, or is no regular file, is moved aside
// under a name of its own, never deleted. Waits for the stores under way first.
[[nodiscard]] SaveData Load();

// The start-up load: imports the legacy file when one exists (storing the
// record before the legacy file is deleted; a save file it replaces becomes
// the backup), else Load(). A legacy file that cannot be read is moved aside.
[[nodiscard]] SaveData PreLoad();

// "SaveData.json" in the data folder.
[[nodiscard]] std::string GetPath();
// The legacy binary save: the data folder's path with "/SaveData.zrq" appended.
[[nodiscard]] std::string GetPathOld();

}  // namespace state::SaveLoad
