/*
 * Shapes the text with HarfBuzz on a font without glyphs and reads back each glyph's cluster
 * value, an index into the input. Cutting walks the resulting boundaries, while the invisibility
 * test needs no shaping and looks only at Unicode general categories.
 */
#include "engine/graphemes.h"

#include <hb.h>

#include <algorithm>

namespace engine {
namespace {

// An empty face is enough: cluster forming runs on the Unicode properties
// alone, before any glyph is looked up. Made once, shared by every call.
hb_font_t* ClusterFont() {
  static hb_font_t* font = [] {
    hb_face_t* face = hb_face_builder_create();
    hb_font_t* f = hb_font_create(face);
    // The font keeps its own reference to the face, so only the local one is dropped.
    hb_face_destroy(face);
    return f;
  }();
  return font;
}

}  // namespace

std::vector<size_t> GraphemeBoundaries(std::u32string_view text) {
  std::vector<size_t> out;
  if (text.empty()) return {0};
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), int(text.size()), 0, int(text.size()));
  // Left to right whatever the script, so clusters come out ascending.
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, HB_SCRIPT_LATIN);
  hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_GRAPHEMES);
  const char* shapers[] = {"ot", nullptr};
  if (hb_shape_full(ClusterFont(), buffer, nullptr, 0, shapers)) {
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    for (unsigned i = 0; i < count; ++i) out.push_back(info[i].cluster);
  }
  hb_buffer_destroy(buffer);
  // Glyphs can share a cluster, and failed shaping adds none; 0 goes in by hand before duplicates
  // are removed. After a failure, five code points give {0, 5}, one uncut piece.
  out.push_back(0);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  std::erase_if(out, [&](size_t b) { return b >= text.size(); });
  out.push_back(text.size());
  return out;
}

std::u32string_view CutAtGrapheme(std::u32string_view text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t end = 0;
  // Boundaries {0, 2, 5} with limit 4 cut at 2; a first cluster longer than the limit leaves an
  // empty result.
  for (size_t b : GraphemeBoundaries(text)) {
    if (b > limit) break;
    end = b;
  }
  return text.substr(0, end);
}

bool IsInvisible(std::u32string_view text) {
  hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
  for (char32_t c : text) {
    switch (hb_unicode_general_category(uf, hb_codepoint_t(c))) {
      case HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR:
      case HB_UNICODE_GENERAL_CATEGORY_LINE_SEPARATOR:
      case HB_UNICODE_GENERAL_CATEGORY_PARAGRAPH_SEPARATOR:
      case HB_UNICODE_GENERAL_CATEGORY_CONTROL:
      case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
        continue;
      default:
        return false;
    }
  }
  // An empty text also ends here and counts as invisible.
  return true;
}

}  // namespace engine
