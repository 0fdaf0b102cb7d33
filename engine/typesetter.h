#pragma once
// Lays text out into glyph quads: bidi runs, per-run fonts (Arabic face,
// Latin fallback, colour emoji for whole emoji characters), HarfBuzz shaping, line breaking and alignment in a box.
// Glyphs are rasterised into the typesetter's atlas as they are first used.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/bidi_runs.h"
#include "engine/font_set.h"
#include "engine/glyph_atlas.h"
#include "engine/math.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  float size = 36;  // pixels per em
  bool bold = false;
  Color color{1, 1, 1, 1};
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Middle;
  bool wrap = false;        // break lines at spaces to fit the box width
  float lineSpacing = 1.0f; // multiple of the font's line height
};

// One glyph to draw. Positions are in the box's space (y up, like Rect);
// `corners` start as the corners of `dest` (top-left, top-right, bottom-right,
// bottom-left) and are what the renderer draws, so a before-draw hook may
// move them (curved text). `source` is in atlas pixels, y down.
struct GlyphQuad {
  Rect dest;
  Rect source;
  Color color;
  std::array<Vec2, 4> corners;
  float baseline = 0;   // y of the line's baseline the glyph sits on
  uint32_t glyph = 0;   // glyph id in its face
  FontId font = FontId::Latin;
  int cluster = 0;      // index of the first UTF-32 character it shows
  int line = 0;
  bool colored = false; // a colour glyph (emoji): drawn in its own colours, only faded
};

struct ShapedRun {
  int start = 0, length = 0;  // UTF-32 range, logical order
  bool rightToLeft = false;
  FontId font = FontId::Latin;
  int line = 0;
};

struct TextLayout {
  std::vector<GlyphQuad> quads;  // visual order, left to right on each line
  std::vector<ShapedRun> runs;   // visual order per line
  std::vector<float> lineWidths; // pixels, trailing spaces excluded
  TextDirection direction = TextDirection::LeftToRight;
  float width = 0, height = 0;   // extent of all lines
  uint32_t atlasGeneration = 0;  // stale when the atlas generation moves on
};

class Typesetter {
 public:
  // Takes the fonts; the atlas is the typesetter's own.
  explicit Typesetter(std::unique_ptr<FontSet> fonts);

  // Lays `utf8` out in `box`; '\n' starts a new paragraph. Never fails: an
  // empty or unshapeable text gives an empty layout.
  [[nodiscard]] TextLayout Layout(std::string_view utf8, const TextStyle& style, Rect box);

  // Width of the text on one line, pixels (no wrapping).
  [[nodiscard]] float MeasureWidth(std::string_view utf8, float size, bool bold = false);

  [[nodiscard]] const GlyphAtlas& Atlas() const { return atlas_; }
  // Once a frame, before anything is laid out (see GlyphAtlas::BeginFrame).
  void BeginFrame(bool shed = false) { atlas_.BeginFrame(shed); }
  [[nodiscard]] FontSet& Fonts() { return *fonts_; }

 private:
  TextLayout LayoutOnce(std::string_view utf8, const TextStyle& style, Rect box);
  const AtlasGlyph* AddColorGlyph(FontFace& face, uint64_t key, uint32_t glyph);
  std::unique_ptr<FontSet> fonts_;
  GlyphAtlas atlas_;
};

}  // namespace engine
