/*
 * Holds typed values in one JSON object in memory and rewrites the whole file after a change. The
 * first access loads the file through Values, and Reload makes the next access load it again.
 * Values, Find and Flush take no lock themselves: their callers hold g_mutex, which is not
 * recursive, so none of them may call a public function here.
 */
#include "engine/prefs.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/data_dir.h"
#include "engine/file_swap.h"
#include "engine/latest_writer.h"
#include "engine/log.h"

namespace engine::Prefs {
namespace {

using nlohmann::ordered_json;

std::filesystem::path FilePath() { return DataDir::Path() / "prefs.json"; }

// Each value is stored with its type so that an int never reads back as a float.
std::mutex g_mutex;  // the values and their file
// Empty means not loaded yet, which differs from a loaded object without keys.
std::optional<ordered_json> g_values;

// A file that cannot be read is kept under a name of its own, never
// overwritten by the next change.
void KeepUnreadable(const std::filesystem::path& file, const std::string& why) {
  std::string error;
  const auto aside = MoveAside(file, "unusable", error);
  Log::Warning("stored settings in " + file.string() + " are unreadable (" + why + "); starting with none" +
               (aside ? ", the file is kept as " + aside->string() : ", and the file cannot be moved aside: " + error));
}

ordered_json& Values() {
  if (g_values) return *g_values;
  // Set before the file is read, so every early return below leaves a usable object and later
  // calls do not try the file again.
  g_values = ordered_json::object();
  const std::filesystem::path file = FilePath();
  std::error_code ec;
  // The link itself is checked, so a link to a missing target counts as present and goes on to the
  // read instead of passing for a first start.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return *g_values;
  SmallFile read = ReadSmallFile(file, kMaxFileBytes);
  if (!read.text) {
    KeepUnreadable(file, read.error);
    return *g_values;
  }
  // Without exceptions a syntax error yields a discarded value, which is not an object, so the
  // test below catches it together with valid JSON such as [1].
  auto parsed = ordered_json::parse(*read.text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_object()) g_values = std::move(parsed);
  else KeepUnreadable(file, "not a JSON object");
  return *g_values;
}

std::optional<std::string> Flush() {
  // Text that is not UTF-8 goes out replaced rather than failing the write.
  return ReplaceFileText(FilePath(), Values().dump(2, ' ', false, ordered_json::error_handler_t::replace));
}

std::optional<std::string> Put(std::string_view key, const char* type, ordered_json value) {
  const std::lock_guard lock(g_mutex);
  // Setting the int 3 under "volume" stores {"volume": {"type": "int", "value": 3}}, replacing an
  // earlier entry of whatever type.
  Values()[std::string(key)] = ordered_json{{"type", type}, {"value", std::move(value)}};
  return Flush();
}

void Set(std::string_view key, const char* type, ordered_json value) {
  // Put has released the mutex by the time the error is logged.
  if (auto error = Put(key, type, std::move(value))) Log::Error("stored settings: " + *error);
}

// The result points into g_values, so it may be used only while the caller still holds the mutex.
const ordered_json* Find(std::string_view key, const char* type) {
  auto& v = Values();
  auto it = v.find(std::string(key));
  if (it == v.end() || !it->is_object()) return nullptr;
  auto t = it->find("type");
  auto val = it->find("value");
  if (t == it->end() || val == it->end() || *t != type) return nullptr;
  return &*val;
}

}  // namespace

void SetString(std::string_view key, std::string_view value) { Set(key, "string", std::string(value)); }
void SetInt(std::string_view key, int value) { Set(key, "int", value); }
void SetFloat(std::string_view key, float value) { Set(key, "float", value); }
std::optional<std::string> TrySetString(std::string_view key, std::string_view value) {
  return Put(key, "string", std::string(value));
}

std::string GetString(std::string_view key, std::string_view fallback) {
  const std::lock_guard lock(g_mutex);
  auto* v = Find(key, "string");
  // The type label alone is not enough, since an edited file can pair "string" with a number.
  return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

// The file may have been edited: a number that does not fit is of another type.
int GetInt(std::string_view key, int fallback) {
  const std::lock_guard lock(g_mutex);
  auto* v = Find(key, "int");
  if (!v || !v->is_number_integer()) return fallback;
  // The parser stores non-negative integers as unsigned, while SetInt stores signed ones, so both
  // forms occur. A value of 3000000000 exceeds the int range and gives the fallback.
  if (v->is_number_unsigned())
    return v->get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max()) ? int(v->get<uint64_t>()) : fallback;
  const auto i = v->get<int64_t>();
  return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max() ? int(i) : fallback;
}

float GetFloat(std::string_view key, float fallback) {
  const std::lock_guard lock(g_mutex);
  auto* v = Find(key, "float");
  if (!v || !v->is_number()) return fallback;
  // Read as a double first so that 1e39, too large for a float, can be seen and refused before the
  // conversion.
  const auto d = v->get<double>();
  return std::fabs(d) <= double(std::numeric_limits<float>::max()) ? float(d) : fallback;
}

// True for a key of any type, so a getter for another type may still give its fallback.
bool HasKey(std::string_view key) {
  const std::lock_guard lock(g_mutex);
  return Values().contains(std::string(key));
}

void DeleteKey(std::string_view key) {
  const std::lock_guard lock(g_mutex);
  if (Values().erase(std::string(key)) == 0) return;
  if (auto error = Flush()) Log::Error("stored settings: " + *error);
}

void DeleteAll() {
  const std::lock_guard lock(g_mutex);
  // Values loads the file first if need be, so an unreadable one is set aside before Flush writes
  // the empty object.
  Values() = ordered_json::object();
  if (auto error = Flush()) Log::Error("stored settings: " + *error);
}

void Reload() {
  // Must come before the lock: a pending write that stores settings needs g_mutex, and waiting for
  // it while holding the mutex would never end.
  LatestWriter::Flush();
  const std::lock_guard lock(g_mutex);
  g_values.reset();
}

}  // namespace engine::Prefs
