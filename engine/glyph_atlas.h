#pragma once
// One texture of rasterised glyphs, white with coverage in alpha; the quads
// tint it. The renderer loads again what Edits() logs whenever Version()
// changes.
#include <cstdint>
#include <unordered_map>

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
  explicit GlyphAtlas(int size = 1024);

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
  void BeginFrame();

  // The same for a colour glyph (an emoji): straight RGBA, drawn untinted.
  const AtlasGlyph& AddColor(uint64_t key, const Bitmap& rgba, int bearingX, int bearingY);

  [[nodiscard]] const Bitmap& Pixels() const { return bitmap_; }
  // Counts every change of Pixels(); starts at 1 so 0 can mean "never uploaded".
  [[nodiscard]] uint64_t Version() const { return version_; }
  // Counts fresh starts; a layout made under an older generation is stale.
  [[nodiscard]] uint32_t Generation() const { return generation_; }
  // The box each recent version wrote (a glyph's slot); a growth or a fresh
  // start leaves nothing older to go by.
  [[nodiscard]] const BitmapEdits& Edits() const { return edits_; }

 private:
  void Grow();
  void StartAfresh(int size);
  Bitmap bitmap_;
  std::unordered_map<uint64_t, AtlasGlyph> slots_;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  uint64_t version_ = 1;
  uint32_t generation_ = 0;
  BitmapEdits edits_{.since = 1, .boxes = {}};
  int floor_;              // the smallest size that has held all of one frame's glyphs
  bool restarted_ = false;  // started afresh at this frame's start
  bool shrinkDue_ = false;  // grew past floor_: start afresh at the next frame
};

}  // namespace engine
