/*
 * Finds the data folder on first use, creates it and caches the path until Override replaces or
 * clears it.
 */
#include "engine/data_dir.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/latest_writer.h"
#include "engine/log.h"

namespace engine::DataDir {
namespace {
std::optional<std::filesystem::path> g_path;

std::filesystem::path DefaultPath() {
  // A variable that is set but empty counts as unset, here and in the fallbacks below.
  if (const char* env = std::getenv("VELUMBRA_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "velumbra";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "velumbra";
  return std::filesystem::current_path() / "velumbra-data";
}

void Ensure(const std::filesystem::path& p) {
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
  // Failure is only logged; the path is still cached and returned, so callers meet the error when
  // they use the folder.
  if (ec) Log::Error("cannot create the data folder " + p.string() + ": " + ec.message());
}
}  // namespace

const std::filesystem::path& Path() {
  if (!g_path) {
    g_path = DefaultPath();
    Ensure(*g_path);
  }
  return *g_path;
}

void Override(const std::filesystem::path& folder) {
  LatestWriter::Flush();
  g_path.reset();
  // With an empty folder the cache stays clear, and the next Path() reads the environment again.
  if (!folder.empty()) {
    g_path = folder;
    Ensure(folder);
  }
}

}  // namespace engine::DataDir
