#pragma once
// What a typed player name may hold: text only. Control characters, the
// bidi embeddings, overrides and isolates (which would leak their direction
// into the labels around the name) and broken UTF-8 are dropped, and the
// name is cut to at most kNameLimit code points, at a character boundary.
#include <cstddef>
#include <string>
#include <string_view>

namespace home {

inline constexpr size_t kNameLimit = 20;

[[nodiscard]] std::string CleanName(std::string_view typed);
// True when nothing of the text would show (spaces of any kind, zero-width
// and format characters, controls).
[[nodiscard]] bool IsBlank(std::string_view text);

}  // namespace home
