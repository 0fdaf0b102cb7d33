#pragma once
// Stores and loads the player record: the save file with a backup, a full copy
// under the stored-settings key "PrefsSave", and a one-time import of the
// legacy binary save. Game-loop thread only; keeps no state between calls.
#include <string>

#include "state/save_data.h"

namespace state::SaveLoad {

// Writes the record to the save file (through a flushed temporary file and a
// rename) and to the stored copy. Never fails the caller: a failure is written
// to "save_error.log" and logged once.
void Save(const SaveData& record);

// Loads the save file, else the backup, else the stored copy, else a new
// record (stored at once). Always returns a usable record: bad members read
// as their defaults, a level below 0, a heart count outside 0 to 5 and a
// heart time in the future are held to what the game can use (each with a
// warning), and a file that cannot be read at all is moved aside under a name
// of its own, never deleted.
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
