#pragma once
// Stored settings: small string, int and float values by key, kept in
// "prefs.json" in the data folder and written through at every change.
#include <string>
#include <string_view>

namespace engine::Prefs {

void SetString(std::string_view key, std::string_view value);
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);

// A missing key, or one stored as another type, gives the fallback.
[[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = "");
[[nodiscard]] int GetInt(std::string_view key, int fallback = 0);
[[nodiscard]] float GetFloat(std::string_view key, float fallback = 0.0f);

[[nodiscard]] bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

// Forget what is in memory and read the file again (a restart, in tests).
void Reload();

}  // namespace engine::Prefs
