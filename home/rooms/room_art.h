#pragma once
// The rooms' stand-in art: every room item is a few flat parts (boxes,
// ovals and colour-emoji glyphs) laid out in the item's own rectangle. The
// same parts build the item in the room and paint its icons, so a row or a
// look button shows what it sells.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/bitmap.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/world.h"

namespace home::art {

// How an item is drawn.
enum class Furniture : uint8_t {
  Wall, Floor, FloorPatch, Rug, Curtain, Table, Cabinet, Counter, Shelves, Fireplace, Window, Cushion,
  Glyph,  // one emoji per look
  Pair,   // two emoji side by side (glyph 0 and 1)
};

struct Part {
  enum class Shape : uint8_t { Box, Oval, Glyph };
  Shape shape = Shape::Box;
  engine::Vec2 at;    // centre, in the item's space (canvas units, y up)
  engine::Vec2 size;
  engine::Color color{1, 1, 1, 1};
  float radius = 0;   // boxes: corner radius
  char32_t glyph = 0;
};

using Glyphs = std::array<char32_t, 3>;

// The colour of look icon `icon` (looks sharing an icon share a colour).
[[nodiscard]] engine::Color Swatch(int icon);
// The parts of look `look` (its glyph) of an item of `size`, drawn in
// pattern `variant` (0 to 2) and colour `swatch`.
// A `grounded` item stands on the floor and casts a shadow.
[[nodiscard]] std::vector<Part> LookParts(Furniture kind, engine::Vec2 size, int look, int variant,
                                          engine::Color swatch, const Glyphs& glyphs, bool grounded = true);
// The parts painted into a `px` square picture, fitted and centred, on a
// light rounded tile when `tile` is set.
[[nodiscard]] engine::Bitmap Paint(const std::vector<Part>& parts, engine::Vec2 size, int px, bool tile = true);
// A picture of `width` x `height` pixels from parts laid out in a
// `size` space (the room cards' pictures).
[[nodiscard]] engine::Bitmap PaintScene(const std::vector<Part>& parts, engine::Vec2 size, int width, int height);
// UI objects for the parts under `parent`, hidden when `hidden` is set.
void Build(engine::World& world, engine::Object& parent, const std::vector<Part>& parts, bool hidden);

}  // namespace home::art
