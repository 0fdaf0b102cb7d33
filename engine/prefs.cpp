#include "engine/prefs.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/data_dir.h"
#include "engine/file_swap.h"
#include "engine/log.h"

namespace engine::Prefs {
namespace {

using nlohmann::ordered_json;

std::filesystem::path FilePath() { return DataDir::Path() / "prefs.json"; }

// Each value is stored with its type so that an int never reads back as a float.
std::optional<ordered_json> g_values;

ordered_json& Values() {
  if (g_values) return *g_values;
  g_values = ordered_json::object();
  std::ifstream in(FilePath(), std::ios::binary);
  if (!in) return *g_values;
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = ordered_json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_object()) {
    g_values = std::move(parsed);
  } else {
    Log::Warning("stored settings in " + FilePath().string() +
                 " are unreadable; starting with none (the file is replaced at the next change)");
  }
  return *g_values;
}

void Flush() {
  // Text that is not UTF-8 goes out replaced rather than failing the write.
  if (auto error = ReplaceFileText(FilePath(), Values().dump(2, ' ', false, ordered_json::error_handler_t::replace)))
    Log::Error("stored settings: " + *error);
}

void Set(std::string_view key, const char* type, ordered_json value) {
  Values()[std::string(key)] = ordered_json{{"type", type}, {"value", std::move(value)}};
  Flush();
}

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

std::string GetString(std::string_view key, std::string_view fallback) {
  auto* v = Find(key, "string");
  return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

// The file may have been edited: a number that does not fit is of another type.
int GetInt(std::string_view key, int fallback) {
  auto* v = Find(key, "int");
  if (!v || !v->is_number_integer()) return fallback;
  if (v->is_number_unsigned())
    return v->get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max()) ? int(v->get<uint64_t>()) : fallback;
  const auto i = v->get<int64_t>();
  return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max() ? int(i) : fallback;
}

float GetFloat(std::string_view key, float fallback) {
  auto* v = Find(key, "float");
  if (!v || !v->is_number()) return fallback;
  const auto d = v->get<double>();
  return std::fabs(d) <= double(std::numeric_limits<float>::max()) ? float(d) : fallback;
}

bool HasKey(std::string_view key) { return Values().contains(std::string(key)); }

void DeleteKey(std::string_view key) {
  if (Values().erase(std::string(key)) > 0) Flush();
}

void DeleteAll() {
  Values() = ordered_json::object();
  Flush();
}

void Reload() { g_values.reset(); }

}  // namespace engine::Prefs
