#pragma once
// The app's persistent data folder: VELUMBRA_DATA_DIR when set, else the
// user's per-app data folder ($XDG_DATA_HOME/velumbra or ~/.local/share/velumbra).
#include <filesystem>

namespace engine::DataDir {
// The folder, created when missing. Computed once; Override resets it.
[[nodiscard]] const std::filesystem::path& Path();
// Tests point the folder elsewhere (created when missing); empty goes back to
// the default. Waits first for the writes still under way into the old folder.
void Override(const std::filesystem::path& folder);
}  // namespace engine::DataDir
