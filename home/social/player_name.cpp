#include "home/social/player_name.h"

#include <cstdint>
#include <vector>

#include "engine/bidi_runs.h"
#include "engine/graphemes.h"

namespace home {

namespace {

// The next code point of `s` from `i` (moved past it); -1 for a broken sequence (one byte skipped).
int32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return uint8_t(s[k]); };
  const uint8_t lead = byte(i);
  size_t length = 0;
  int32_t cp = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0) { length = 2; cp = lead & 0x1F; }
  else if ((lead & 0xF0) == 0xE0) { length = 3; cp = lead & 0x0F; }
  else if ((lead & 0xF8) == 0xF0) { length = 4; cp = lead & 0x07; }
  else { ++i; return -1; }
  if (i + length > s.size()) { ++i; return -1; }
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) { ++i; return -1; }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  constexpr int32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return -1; }
  i += length;
  return cp;
}

bool Dropped(int32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || (cp >= 0x202A && cp <= 0x202E) ||
         (cp >= 0x2066 && cp <= 0x2069) || cp == 0x2028 || cp == 0x2029 || cp == 0xFEFF;
}

}  // namespace

std::string CleanName(std::string_view typed) {
  std::u32string kept;
  std::vector<std::string_view> bytes;  // the UTF-8 of each kept code point
  for (size_t i = 0; i < typed.size();) {
    const size_t start = i;
    const int32_t cp = NextCodePoint(typed, i);
    if (cp < 0 || Dropped(cp)) continue;
    kept.push_back(char32_t(cp));
    bytes.push_back(typed.substr(start, i - start));
  }
  // Cut whole characters only: half an emoji family or a letter without its
  // mark would draw as broken pieces.
  const size_t n = engine::CutAtGrapheme(kept, kNameLimit).size();
  std::string out;
  for (size_t k = 0; k < n; ++k) out.append(bytes[k]);
  return out;
}

bool IsBlank(std::string_view text) { return engine::IsInvisible(engine::DecodeUtf8(text)); }

}  // namespace home
