/*
 * Turns UTF-8 text into positioned glyph quads. LayoutOnce decodes the text and, paragraph by
 * paragraph, cuts it into segments of one level, font and script, shapes them and breaks lines in
 * logical order; only then does it place glyphs in visual order. Placement rasterises glyphs the
 * atlas lacks, so laying out text changes shared atlas state, and the generation number ties a
 * layout to the atlas contents its quads point at. Layout runs the pass again when that number
 * moves, and MeasureWidth takes the same path for the width alone.
 */
#include "engine/typesetter.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

#include "engine/art.h"
#include "engine/graphemes.h"
#include "engine/log.h"

namespace engine {
namespace {

// Here `cluster` counts from the start of the paragraph; placement adds the paragraph's offset.
// `id` is the glyph's index in its face, which HarfBuzz leaves in `codepoint` after shaping.
struct Glyph {
  uint32_t id = 0;
  int cluster = 0;
  float advance = 0, offsetX = 0, offsetY = 0;  // pixels
};

// A stretch of one level, one font and one script, shaped as a whole.
struct Segment {
  int start = 0, length = 0;
  // An odd level runs right to left.
  int level = 0;
  FontId font = FontId::Latin;
  hb_script_t script = HB_SCRIPT_COMMON;
  std::vector<Glyph> glyphs;  // visual order within the segment
};

bool IsNeutralScript(hb_script_t s) {
  return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

FontId Embolden(FontId id, bool bold) {
  if (!bold) return id;
  return id == FontId::Arabic ? FontId::ArabicBold : id == FontId::Latin ? FontId::LatinBold : id;
}

// Digits, spaces and punctuation take the script of the letters around them,
// so "مرحله ۱۲" stays in the Arabic face and "X 5" in the Latin one.
std::vector<hb_script_t> ResolveScripts(std::u32string_view text) {
  hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
  std::vector<hb_script_t> scripts(text.size());
  for (size_t i = 0; i < text.size(); ++i) scripts[i] = hb_unicode_script(uf, hb_codepoint_t(text[i]));
  // The forward pass gives a neutral character the script before it; the backward pass fills those
  // that lead the text. In "12 ab" the first pass leaves the digits and space common and the
  // second makes them Latin. Text with no letters stays common.
  hb_script_t last = HB_SCRIPT_COMMON;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsNeutralScript(scripts[i])) scripts[i] = last;
    else last = scripts[i];
  }
  last = HB_SCRIPT_COMMON;
  for (size_t i = text.size(); i-- > 0;) {
    if (IsNeutralScript(scripts[i])) scripts[i] = last;
    else last = scripts[i];
  }
  return scripts;
}

// Latin is tried before Arabic for text outside the Arabic script, and is also the answer when
// neither face has the character, so a font always comes back.
FontId PickFont(const FontSet& fonts, char32_t c, hb_script_t script) {
  if (script == HB_SCRIPT_ARABIC && fonts.Covers(FontId::Arabic, c)) return FontId::Arabic;
  if (fonts.Covers(FontId::Latin, c)) return FontId::Latin;
  if (fonts.Covers(FontId::Arabic, c)) return FontId::Arabic;
  return FontId::Latin;
}

// Whole characters (an emoji with its joiners, modifiers and selectors)
// that only the emoji face can draw, or that ask for emoji presentation,
// go to it together, so the face can join them into one picture.
std::vector<bool> EmojiCharacters(const FontSet& fonts, std::u32string_view text) {
  std::vector<bool> emoji(text.size(), false);
  auto needs = [&](char32_t c) {
    return !fonts.Covers(FontId::Latin, c) && !fonts.Covers(FontId::Arabic, c) && fonts.Covers(FontId::Emoji, c);
  };
  bool any = false;
  // Most text has no emoji, so this scan saves splitting it into graphemes.
  for (char32_t c : text) any = any || c == U'\uFE0F' || needs(c);
  if (!any) return emoji;
  const std::vector<size_t> bounds = GraphemeBoundaries(text);
  for (size_t k = 0; k + 1 < bounds.size(); ++k) {
    bool is = false;
    // The selector U+FE0F asks for emoji presentation: a heart followed by it goes to the emoji
    // face even where the Latin face has a heart, provided the emoji face covers the heart, the
    // first character of the cluster.
    for (size_t i = bounds[k]; i < bounds[k + 1]; ++i)
      is = is || needs(text[i]) || (text[i] == U'\uFE0F' && fonts.Covers(FontId::Emoji, text[bounds[k]]));
    if (is) std::fill(emoji.begin() + long(bounds[k]), emoji.begin() + long(bounds[k + 1]), true);
  }
  return emoji;
}

// The font sits in the top 8 bits, the size in the next 24 and the glyph in the low 32, so one
// glyph at 36 and at 37 pixels takes two slots. The mask keeps the size out of the font bits.
uint64_t GlyphKey(FontId font, int pixelSize, uint32_t glyph) {
  return (uint64_t(font) << 56) | (uint64_t(pixelSize & 0xFFFFFF) << 32) | glyph;
}

struct Line {
  int start = 0, end = 0;  // UTF-32 range, trailing spaces excluded
  float width = 0;
};

}  // namespace

Typesetter::Typesetter(std::unique_ptr<FontSet> fonts) : fonts_(std::move(fonts)) {}

float Typesetter::MeasureWidth(std::string_view utf8, float size, bool bold) {
  TextStyle style;
  style.size = size;
  style.bold = bold;
  // A full layout, so it also puts the glyphs into the atlas. With '\n' in the text the result is
  // the widest line.
  TextLayout layout = Layout(utf8, style, {0, 0, 1e9f, 1e9f});
  return layout.width;
}

TextLayout Typesetter::Layout(std::string_view utf8, const TextStyle& style, Rect box) {
  const uint32_t generation = atlas_.Generation();
  TextLayout out = LayoutOnce(utf8, style, box);
  // The atlas started afresh part-way: earlier quads point at lost slots.
  if (out.atlasGeneration != generation) out = LayoutOnce(utf8, style, box);
  return out;
}

TextLayout Typesetter::LayoutOnce(std::string_view utf8, const TextStyle& style, Rect box) {
  TextLayout out;
  if (!fonts_) return out;
  // Faces are sized in whole pixels: 35.6 becomes 36, and anything that rounds below 1 becomes 1.
  const int px = std::max(1, int(std::lround(style.size)));

  // Line metrics from the taller of the two scripts, so mixed lines align.
  float ascender = 0, lineHeight = 0;
  for (FontId id : {Embolden(FontId::Arabic, style.bold), Embolden(FontId::Latin, style.bold)}) {
    FT_Face face = fonts_->Sized(id, px).face;
    // FreeType gives these metrics in 1/64 pixel.
    ascender = std::max(ascender, face->size->metrics.ascender / 64.0f);
    lineHeight = std::max(lineHeight, face->size->metrics.height / 64.0f);
  }
  lineHeight *= style.lineSpacing;

  struct PlacedLine {
    std::vector<const Segment*> segments;
    // Runs match `storage` entry for entry, so an index from VisualOrder picks the segment to
    // draw.
    std::vector<BidiRun> runs;
    std::vector<Segment> storage;
    float width = 0;
    int offset = 0;  // of the paragraph in the whole text
  };
  std::vector<PlacedLine> lines;
  bool directionSet = false;

  hb_buffer_t* buffer = hb_buffer_create();
  const std::u32string all = DecodeUtf8(utf8);
  size_t paraStart = 0;
  // With <= an empty text still gives one line, and "a\n" gives two, the second empty.
  while (paraStart <= all.size()) {
    size_t paraEnd = all.find(U'\n', paraStart);
    if (paraEnd == std::u32string::npos) paraEnd = all.size();
    std::u32string_view text(all.data() + paraStart, paraEnd - paraStart);
    BidiParagraph bidi = ResolveBidi(text);
    // The first paragraph with any text sets the direction reported for the whole layout.
    if (!directionSet && !text.empty()) {
      out.direction = bidi.direction;
      directionSet = true;
    }
    const std::vector<hb_script_t> scripts = ResolveScripts(text);
    const std::vector<bool> emoji = EmojiCharacters(*fonts_, text);

    // Split each bidi run further where the face or script changes.
    std::vector<Segment> segments;
    for (const BidiRun& run : bidi.runs) {
      for (int i = run.start; i < run.start + run.length; ++i) {
        FontId font = emoji[size_t(i)] ? FontId::Emoji : Embolden(PickFont(*fonts_, text[i], scripts[i]), style.bold);
        if (!segments.empty()) {
          Segment& last = segments.back();
          // The level test keeps neighbouring bidi runs of different direction apart, even when
          // font and script agree.
          if (last.start + last.length == i && last.level == run.level && last.font == font &&
              last.script == scripts[i]) {
            ++last.length;
            continue;
          }
        }
        segments.push_back({i, 1, run.level, font, scripts[i], {}});
      }
    }

    // Shape every segment with the whole paragraph as context, so letters
    // join across a change of face.
    std::vector<float> advance(text.size() + 1, 0.0f);
    for (Segment& seg : segments) {
      FontFace& face = fonts_->Sized(seg.font, px);
      // Clearing also resets direction, script and language, so they are set again for each
      // segment.
      hb_buffer_clear_contents(buffer);
      hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), int(text.size()), unsigned(seg.start),
                          seg.length);
      hb_buffer_set_direction(buffer, (seg.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
      // A neutral script is left only when the paragraph has no letters at all; it is shaped as
      // Latin.
      hb_buffer_set_script(buffer, IsNeutralScript(seg.script) ? HB_SCRIPT_LATIN : seg.script);
      hb_buffer_set_language(buffer, hb_language_from_string(seg.script == HB_SCRIPT_ARABIC ? "fa" : "en", -1));
      hb_shape(face.hb, buffer, nullptr, 0);
      unsigned count = 0;
      hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
      hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
      seg.glyphs.reserve(count);
      // Positions arrive in 1/64 pixel; face.scale is the same factor AddColorGlyph applies to the
      // picture, so advances and bitmaps agree.
      const float k = face.scale / 64.0f;
      for (unsigned g = 0; g < count; ++g) {
        Glyph glyph{info[g].codepoint, int(info[g].cluster), pos[g].x_advance * k, pos[g].x_offset * k,
                    pos[g].y_offset * k};
        seg.glyphs.push_back(glyph);
        // Glyphs of one cluster add up on its first character. A two-letter ligature 20 pixels
        // wide gives 20 and 0, so the sums below still come out right.
        advance[size_t(glyph.cluster)] += glyph.advance;
      }
    }

    // Greedy breaking at spaces, in logical order.
    std::vector<Line> paraLines;
    int lineStart = 0, lastBreak = -1;
    float width = 0, widthAtBreak = 0;
    const int n = int(text.size());
    // Say the box is 100 wide, letters and spaces 10 each, in "aaaa bbbb cccc". The second space
    // sets lastBreak to 10 and widthAtBreak to 100; the next letter makes 110, so the line ends at
    // 10 and 10 is carried over. A space never causes a break, and a word wider than the box stays
    // whole.
    for (int i = 0; i < n; ++i) {
      width += advance[i];
      if (text[i] == U' ') {
        lastBreak = i + 1;
        widthAtBreak = width;
      } else if (style.wrap && width > box.width && lastBreak > lineStart) {
        paraLines.push_back({lineStart, lastBreak, 0});
        lineStart = lastBreak;
        width -= widthAtBreak;
        lastBreak = -1;
      }
    }
    // Pushed even when empty, so a blank paragraph keeps its height.
    paraLines.push_back({lineStart, n, 0});

    for (Line& line : paraLines) {
      while (line.end > line.start && text[line.end - 1] == U' ') --line.end;
      PlacedLine placed;
      placed.offset = int(paraStart);
      for (const Segment& seg : segments) {
        int a = std::max(seg.start, line.start), b = std::min(seg.start + seg.length, line.end);
        if (a >= b) continue;
        Segment part{a, b - a, seg.level, seg.font, seg.script, {}};
        for (const Glyph& g : seg.glyphs)
          if (g.cluster >= a && g.cluster < b) part.glyphs.push_back(g);
        placed.storage.push_back(std::move(part));
      }
      for (const Segment& s : placed.storage) {
        placed.runs.push_back({s.start, s.length, s.level});
        // Summed afresh, because the widths of the breaking loop include the trailing spaces
        // trimmed above.
        for (const Glyph& g : s.glyphs) placed.width += g.advance;
      }
      lines.push_back(std::move(placed));
    }
    paraStart = paraEnd + 1;
  }
  hb_buffer_destroy(buffer);

  const float totalHeight = lineHeight * float(lines.size());
  // `top` is the upper edge of the text block, y up. With a box from 0 to 100 and 40 of text,
  // Middle gives 70 and Bottom gives 40.
  float top = box.y + box.height;
  if (style.vAlign == VAlign::Middle) top = box.y + (box.height + totalHeight) / 2;
  if (style.vAlign == VAlign::Bottom) top = box.y + totalHeight;

  for (size_t li = 0; li < lines.size(); ++li) {
    PlacedLine& line = lines[li];
    out.lineWidths.push_back(line.width);
    out.width = std::max(out.width, line.width);
    float pen = box.x;
    // A line wider than the box makes this offset negative and sticks out equally on both sides.
    if (style.hAlign == HAlign::Center) pen = box.x + (box.width - line.width) / 2;
    if (style.hAlign == HAlign::Right) pen = box.x + box.width - line.width;
    const float baseline = top - ascender - lineHeight * float(li);
    for (int index : VisualOrder(line.runs)) {
      const Segment& seg = line.storage[size_t(index)];
      out.runs.push_back({seg.start + line.offset, seg.length, (seg.level & 1) != 0, seg.font, int(li)});
      FontFace& face = fonts_->Sized(seg.font, px);
      for (const Glyph& g : seg.glyphs) {
        const uint64_t key = GlyphKey(seg.font, px, g.id);
        const AtlasGlyph* slot = atlas_.Find(key);
        if (!slot && seg.font == FontId::Emoji) {
          slot = AddColorGlyph(face, key, g.id);
        } else if (!slot) {
          if (FT_Load_Glyph(face.face, g.id, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) == 0) {
            const FT_Bitmap& bm = face.face->glyph->bitmap;
            slot = &atlas_.Add(key, bm.buffer, int(bm.width), int(bm.rows), std::abs(bm.pitch),
                               face.face->glyph->bitmap_left, face.face->glyph->bitmap_top);
          }
        }
        // Spaces have no picture, and a glyph that failed to load has no slot: neither gets a
        // quad, but the pen still moves on.
        if (slot && slot->width > 0 && slot->height > 0) {
          GlyphQuad q;
          // Whole pixels keep the bitmap aligned with the screen. The pen itself keeps its
          // fraction, so errors do not add up: advances of 10.4 place glyphs at 0, 10 and 21.
          const float left = std::round(pen + g.offsetX) + float(slot->bearingX);
          const float topEdge = std::round(baseline + g.offsetY) + float(slot->bearingY);
          q.dest = {left, topEdge - float(slot->height), float(slot->width), float(slot->height)};
          q.source = {float(slot->x), float(slot->y), float(slot->width), float(slot->height)};
          q.colored = seg.font == FontId::Emoji;
          q.color = q.colored ? Color{1, 1, 1, style.color.a} : style.color;
          q.corners = {Vec2{left, topEdge}, Vec2{left + q.dest.width, topEdge},
                       Vec2{left + q.dest.width, q.dest.y}, Vec2{left, q.dest.y}};
          q.baseline = baseline;
          q.glyph = g.id;
          q.font = seg.font;
          q.cluster = g.cluster + line.offset;
          q.line = int(li);
          out.quads.push_back(q);
        }
        pen += g.advance;
      }
    }
  }
  out.height = totalHeight;
  // Read after the last glyph is added, so that Layout can see a restart during the pass.
  out.atlasGeneration = atlas_.Generation();
  return out;
}

const AtlasGlyph* Typesetter::AddColorGlyph(FontFace& face, uint64_t key, uint32_t glyph) {
  if (FT_Load_Glyph(face.face, glyph, FT_LOAD_COLOR) != 0) return nullptr;
  const FT_GlyphSlot slot = face.face->glyph;
  // Only BGRA bitmaps are taken; for other glyphs the null result leaves a gap as wide as the
  // advance.
  if (slot->format != FT_GLYPH_FORMAT_BITMAP || slot->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) return nullptr;
  const FT_Bitmap& bm = slot->bitmap;
  const Bitmap scaled = ScaleColorStrike(bm.buffer, int(bm.width), int(bm.rows), bm.pitch, face.scale);
  if (scaled.Empty()) return nullptr;
  // The bearings shrink with the picture: at scale 0.25 a bitmap_top of 101 becomes 25.
  return &atlas_.AddColor(key, scaled, int(std::lround(float(slot->bitmap_left) * face.scale)),
                          int(std::lround(float(slot->bitmap_top) * face.scale)));
}

}  // namespace engine
