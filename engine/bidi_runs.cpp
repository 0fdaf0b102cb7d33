/*
 * Converts between UTF-8 and code points, splits a paragraph into runs of equal embedding level
 * and orders runs for display. ResolveBidi works on decoded text, so run starts and lengths count
 * code points, not bytes. It yields runs in stored order; VisualOrder returns indices and leaves
 * the runs themselves untouched.
 */
#include "engine/bidi_runs.h"

#include <fribidi.h>

#include <algorithm>

namespace engine {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = utf8[i];
    // The lead byte tells how many bytes follow: 110xxxxx one, 1110xxxx two, 11110xxx three.
    // Anything else from 0x80 up, a stray continuation byte included, is broken.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + size_t(extra) >= utf8.size())) {
      out.push_back(U'\uFFFD');  // broken byte: show a replacement, keep going
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
    // following bytes.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char n = utf8[i + k];
      if ((n & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (n & 0x3F);
    }
    if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(U'\uFFFD');
      // Skips just the lead byte, so those after it are decoded on their own: E2 41 42 gives
      // U+FFFD, A, B.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += size_t(extra) + 1;
  }
  return out;
}

BidiParagraph ResolveBidi(std::u32string_view text) {
  BidiParagraph p;
  if (text.empty()) return p;
  const FriBidiStrIndex n = FriBidiStrIndex(text.size());
  std::vector<FriBidiChar> chars(text.begin(), text.end());
  std::vector<FriBidiCharType> types(n);
  std::vector<FriBidiBracketType> brackets(n);
  std::vector<FriBidiLevel> levels(n);
  fribidi_get_bidi_types(chars.data(), n, types.data());
  fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
  FriBidiParType base = FRIBIDI_PAR_ON;  // take the direction from the first strong letter
  // 0 means FriBidi failed; the whole text then becomes one left-to-right run.
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0) {
    p.runs.push_back({0, int(n), 0});
    return p;
  }
  p.direction = FRIBIDI_IS_RTL(base) ? TextDirection::RightToLeft : TextDirection::LeftToRight;
  int start = 0;
  for (int i = 1; i <= n; ++i) {
    // Testing i == n first closes the last run without reading past levels. Levels 0 0 1 1 1 give
    // {0, 2, 0} and {2, 3, 1}.
    if (i == n || levels[i] != levels[start]) {
      p.runs.push_back({start, i - start, int(levels[start])});
      start = i;
    }
  }
  return p;
}

std::vector<int> VisualOrder(const std::vector<BidiRun>& runs) {
  std::vector<int> order(runs.size());
  for (size_t i = 0; i < runs.size(); ++i) order[i] = int(i);
  if (runs.empty()) return order;
  // 1000 lies above any bidi level, so without an odd run the loop below never starts and the
  // stored order stays.
  int highest = 0, lowestOdd = 1000;
  for (const BidiRun& r : runs) {
    highest = std::max(highest, r.level);
    if (r.level & 1) lowestOdd = std::min(lowestOdd, r.level);
  }
  // From the highest level down to the lowest odd one, reverse every maximal
  // stretch of runs at that level or above.
  for (int level = highest; level >= lowestOdd && level > 0; --level) {
    // For levels 0, 1, 2, 1, level 2 reverses one run alone and level 1 the last three, giving 0,
    // 3, 2, 1.
    for (size_t i = 0; i < order.size();) {
      if (runs[order[i]].level < level) { ++i; continue; }
      size_t j = i;
      while (j < order.size() && runs[order[j]].level >= level) ++j;
      std::reverse(order.begin() + long(i), order.begin() + long(j));
      i = j;
    }
  }
  return order;
}

}  // namespace engine
