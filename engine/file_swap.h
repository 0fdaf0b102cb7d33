#pragma once
// Whole-file writes that a crash can never leave half done.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes `text` to `path` through a side file ("<path>.tmp") and a rename.
// Nothing on failure: the old file stays. Returns what went wrong, with the
// file it concerns, for the caller to log.
[[nodiscard]] std::optional<std::string> ReplaceFileText(const std::filesystem::path& path, std::string_view text);

}  // namespace engine
