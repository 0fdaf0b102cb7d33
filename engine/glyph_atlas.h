#pragma once
// One texture of rasterised glyphs, white with coverage in alpha; the quads
// tint it. The renderer loads again what Edits() logs whenever Version()
// changes.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/bitmap.h"
#include "engine/math.h"

namespace engine {

// Where a glyph lies in the atlas (pixels, y down, rows as stored) and how it
// sits on the pen position (pixels, y up from the baseline).
struct AtlasGlyph {
  int x = 0, y = 0, width = 0, height = 0;
  int bearingX = 0, bearingY = 0;  // left edge and top edge relative to the pen
};

class GlyphAtlas {
 public:
  // Starts small: a phone-sized screen's text fits in 256 square, and a
  // larger screen grows it to what one frame needs.
  explicit GlyphAtlas(int size = 256);

  // The cached slot of a glyph, or nullptr when it is not rasterised yet.
  [[nodiscard]] const AtlasGlyph* Find(uint64_t key) const;
  // Copies an 8-bit coverage image into a free slot and bumps the version.
  // Grows the atlas (at most 4096 square) when full; past that it starts
  // afresh, which invalidates earlier slots (callers lay text out again).
  const AtlasGlyph& Add(uint64_t key, const uint8_t* coverage, int width, int height, int pitch,
                        int bearingX, int bearingY);
  // Called before anything of a frame is laid out. An atlas that grew in
  // the frame before starts afresh at the size one frame's glyphs were seen
  // to need: glyphs of screens no longer shown are not kept by growing. If
  // this frame's glyphs then overflow it, it grows and keeps that size.
  // `shed`: the screen its glyphs were for has changed; it starts afresh too.
  void BeginFrame(bool shed = false);

  // The same for a colour glyph (an emoji): straight RGBA, drawn untinted.
  const AtlasGlyph& AddColor(uint64_t key, const Bitmap& rgba, int bearingX, int bearingY);

  [[nodiscard]] const Bitmap& Pixels() const { return bitmap_; }
  // Counts every change of Pixels(); starts at 1 so 0 can mean "never uploaded".
  [[nodiscard]] uint64_t Version() const { return version_; }
  // Counts fresh starts; a layout made under an older generation is stale.
  [[nodiscard]] uint32_t Generation() const { return generation_; }
  // The box each recent version wrote (a glyph's slot). Growing keeps every
  // glyph where it was, so the log goes on; a fresh start leaves nothing
  // older to go by.
  [[nodiscard]] const BitmapEdits& Edits() const { return edits_; }

 private:
  // Where the top of the packed glyphs runs: from x on, `width` wide, used up to y.
  struct Span {
    int x = 0, y = 0, width = 0;
  };
  void Grow();
  void StartAfresh(int size);
  // The lowest place (then the leftmost) for a w x h block; false when none is left.
  bool Place(int w, int h, int& x, int& y);
  Bitmap bitmap_;
  std::unordered_map<uint64_t, AtlasGlyph> slots_;
  // Glyphs of many heights: packed on a skyline, the space under a tall
  // glyph's neighbours stays usable (rows as tall as their tallest glyph
  // left a 1080-wide screen's glyphs needing four times the area they cover).
  std::vector<Span> skyline_;
  uint64_t version_ = 1;
  uint32_t generation_ = 0;
  BitmapEdits edits_{.since = 1, .boxes = {}};
  int floor_;              // the smallest size that has held all of one frame's glyphs
  bool restarted_ = false;  // started afresh at this frame's start
  bool shrinkDue_ = false;  // grew past floor_: start afresh at the next frame
};

}  // namespace engine
