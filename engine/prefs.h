#pragma once
// Stored settings: small string, int and float values by key, kept in
// "prefs.json" in the data folder and written through at every change. Any
// thread may call them; the save writer stores its copy from its own.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::Prefs {

void SetString(std::string_view key, std::string_view value);
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
// SetString that tells what kept the file from being written (the value is
// set in memory either way), for a caller that must not go on then.
[[nodiscard]] std::optional<std::string> TrySetString(std::string_view key, std::string_view value);

// A missing key, or one stored as another type, gives the fallback.
[[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = "");
[[nodiscard]] int GetInt(std::string_view key, int fallback = 0);
[[nodiscard]] float GetFloat(std::string_view key, float fallback = 0.0f);

[[nodiscard]] bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

// Forget what is in memory and read the file again (a restart, in tests),
// once the writes under way have ended.
void Reload();

// No stored settings come near this; a longer file is damage.
inline constexpr size_t kMaxFileBytes = size_t(32) << 20;

}  // namespace engine::Prefs
