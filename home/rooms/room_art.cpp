/*
 * Draws furniture, walls and floors out of boxes, ovals and glyph pictures. LookParts turns a
 * kind, size and look into a list of parts, measured from the item's centre with y pointing up.
 * List order is paint order, so shadows and backs are pushed first and details last. The same list
 * then serves Paint and PaintScene, which rasterise it into a bitmap through PaintPart and Blend,
 * and Build, which makes one scene object per part.
 */
#include "home/rooms/room_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/art.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/shape_image.h"
#include "engine/sprite.h"

namespace home::art {

namespace {

using engine::Color;
using engine::Vec2;
using Shape = Part::Shape;

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
// Scales the three colour channels and leaves alpha alone, so a translucent colour stays as
// translucent; factors below 1 darken.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
Color Light(Color c, float t) { return Mix(c, {1, 1, 1, c.a}, t); }
constexpr Color kShadow{0, 0, 0, 0.18f};

// In these three helpers `at` is the centre of the part, not a corner.
Part Box(Vec2 at, Vec2 size, Color c, float radius = 0) { return {Shape::Box, at, size, c, radius, 0}; }
Part Oval(Vec2 at, Vec2 size, Color c) { return {Shape::Oval, at, size, c, 0, 0}; }
Part Emoji(Vec2 at, Vec2 size, char32_t glyph, Color tint = {1, 1, 1, 1}) {
  return {Shape::Glyph, at, size, tint, 0, glyph};
}

std::string GlyphName(char32_t glyph) {
  // The longest name is 6 letters, 8 hex digits and the terminator, 15 bytes in all. 0x1F525
  // becomes "emoji_1F525".
  char name[24];
  std::snprintf(name, sizeof name, "emoji_%X", unsigned(glyph));
  return name;
}

void Wall(std::vector<Part>& p, Vec2 s, int look, Color c) {
  const Color paint = Light(c, 0.45f);
  p.push_back(Box({}, s, paint));
  if (look == 1) {
    const int stripes = 9;
    // Each stripe sits in the middle of its ninth of the wall and fills a third of it: on a wall
    // 900 wide the centres run from -400 to 400 in steps of 100.
    for (int i = 0; i < stripes; ++i)
      p.push_back(Box({-s.x / 2 + s.x * (i + 0.5f) / stripes, 0}, {s.x / stripes / 3, s.y}, Light(c, 0.2f)));
  } else if (look == 2) {
    p.push_back(Box({0, -s.y * 0.33f}, {s.x, s.y * 0.34f}, Shade(paint, 0.82f)));
    p.push_back(Box({0, -s.y * 0.16f}, {s.x, s.y * 0.025f}, Shade(c, 0.7f)));
    // Four panels on quarter-width centres, each 0.18 of the width, which leaves gaps of 0.07
    // between them.
    for (int i = 0; i < 4; ++i)
      p.push_back(Box({-s.x * 0.375f + s.x * 0.25f * i, -s.y * 0.33f}, {s.x * 0.18f, s.y * 0.24f},
                      Shade(paint, 0.9f), 10));
  }
  // Centred half its own height above the lower edge, so the strip ends flush with the wall. It
  // comes last to cover the feet of stripes and panels.
  p.push_back(Box({0, -s.y / 2 + s.y * 0.02f}, {s.x, s.y * 0.04f}, Shade(c, 0.55f)));
}

void Floor(std::vector<Part>& p, Vec2 s, int look, Color c) {
  p.push_back(Box({}, s, Shade(Light(c, 0.15f), 0.95f)));
  if (look == 0) {
    const int rows = 7;
    for (int r = 0; r < rows; ++r) {
      const float y = -s.y / 2 + s.y * (r + 1.0f) / rows;
      p.push_back(Box({0, y}, {s.x, 4}, Shade(c, 0.6f)));
      // Odd rows shift their joints by an eighth of the width, half the joint spacing, so joints
      // of neighbouring rows do not line up. At width 800, even rows have them at -300, -100, 100
      // and 300, odd rows at -200, 0, 200 and 400.
      const float off = (r % 2) * s.x / 8;
      for (int k = 0; k < 4; ++k)
        p.push_back(Box({-s.x / 2 + off + s.x * k / 4.0f + s.x / 8, y - s.y / rows / 2}, {4, s.y / rows}, Shade(c, 0.65f)));
    }
  } else if (look == 1) {
    const int cols = 8, rows = 4;
    for (int r = 0; r < rows; ++r)
      for (int k = 0; k < cols; ++k)
        if ((r + k) % 2 == 0)
          p.push_back(Box({-s.x / 2 + s.x * (k + 0.5f) / cols, -s.y / 2 + s.y * (r + 0.5f) / rows},
                          {s.x / cols, s.y / rows}, Shade(c, 0.72f)));
  } else {
    const int cols = 4, rows = 2;
    for (int r = 0; r < rows; ++r)
      for (int k = 0; k < cols; ++k)
        p.push_back(Box({-s.x / 2 + s.x * (k + 0.5f) / cols, -s.y / 2 + s.y * (r + 0.5f) / rows},
                        {s.x / cols - 10, s.y / rows - 10}, Light(c, 0.35f), 6));
  }
}

void Rug(std::vector<Part>& p, Vec2 s, int look, Color c) {
  p.push_back(Oval({0, -s.y * 0.04f}, s, kShadow));
  if (look == 0) {
    p.push_back(Oval({}, s, Shade(c, 0.8f)));
    p.push_back(Oval({}, s * 0.78f, c));
    p.push_back(Oval({}, s * 0.4f, Light(c, 0.45f)));
  } else if (look == 1) {
    p.push_back(Box({}, s, Shade(c, 0.75f), 12));
    p.push_back(Box({}, s * 0.84f, c, 8));
    for (int i = -1; i <= 1; ++i) p.push_back(Box({s.x * 0.22f * i, 0}, {s.x * 0.08f, s.y * 0.7f}, Light(c, 0.4f)));
  } else {
    // A radius of half the height rounds the short ends into semicircles; the two inner boxes keep
    // the same proportion.
    p.push_back(Box({}, s, Light(c, 0.3f), s.y / 2));
    p.push_back(Box({}, {s.x * 0.86f, s.y * 0.7f}, c, s.y * 0.35f));
    p.push_back(Box({}, {s.x * 0.6f, s.y * 0.3f}, Shade(c, 0.8f), s.y * 0.15f));
  }
}

void Curtain(std::vector<Part>& p, Vec2 s, int look, Color c) {
  const float drape = s.x * (look == 1 ? 0.2f : 0.26f);
  for (int side : {-1, 1}) {
    // Keeps each drape's outer edge on the item's edge. At width 400 and look 0 the drape is 104
    // wide, so its centre is at 148 and it covers 96 to 200.
    const float x = side * (s.x / 2 - drape / 2);
    if (look == 1) {
      p.push_back(Box({x, s.y * 0.12f}, {drape, s.y * 0.76f}, c, 10));
      p.push_back(Oval({x, -s.y * 0.32f}, {drape * 0.9f, s.y * 0.3f}, c));
      p.push_back(Box({x, -s.y * 0.2f}, {drape * 0.8f, 12}, Light(c, 0.6f), 6));
    } else {
      p.push_back(Box({x, 0}, {drape, s.y * 0.96f}, c, 8));
      const int pleats = look == 2 ? 3 : 2;
      // Dividing by pleats + 1 keeps folds off the drape's edges: three pleats fall at a quarter,
      // half and three quarters.
      for (int i = 0; i < pleats; ++i)
        p.push_back(Box({x - drape / 2 + drape * (i + 1.0f) / (pleats + 1), 0}, {5, s.y * 0.9f}, Shade(c, 0.75f)));
    }
  }
  // The rod, or the deeper valance of look 2, is pushed last so that it hides the tops of the
  // drapes.
  p.push_back(Box({0, s.y / 2 - 14}, {s.x, look == 2 ? 56.0f : 22.0f}, look == 2 ? Shade(c, 0.85f) : Color{0.35f, 0.25f, 0.2f, 1}, 8));
}

void Table(std::vector<Part>& p, Vec2 s, int look, Color c) {
  // The table top takes the upper fifth. Shifting the legs down by half of that makes them end
  // where it begins: at height 100 the legs run from -50 to 30 and the top of look 0 from 30 to
  // 50.
  const float top = s.y * 0.2f;
  p.push_back(Oval({0, -s.y / 2 + 8}, {s.x * 0.9f, 22}, kShadow));
  const float legW = look == 2 ? 8 : 16;
  for (int side : {-1, 1})
    p.push_back(Box({side * s.x * 0.38f, -top / 2}, {legW, s.y - top}, Shade(c, 0.6f), 4));
  if (look == 1) p.push_back(Oval({0, s.y / 2 - top / 2}, {s.x, top * 1.3f}, c));
  else if (look == 2) p.push_back(Box({0, s.y / 2 - top / 2}, {s.x, top * 0.7f}, Light(c, 0.5f).WithAlpha(0.85f), 4));
  else p.push_back(Box({0, s.y / 2 - top / 2}, {s.x, top}, c, 6));
}

void Cabinet(std::vector<Part>& p, Vec2 s, int look, Color c) {
  p.push_back(Box({}, s, Shade(c, 0.8f), 8));
  // Gives six doors for look 0, four for look 1 and two wide ones for look 2.
  const int rows = look == 0 ? 3 : 2, cols = look == 2 ? 1 : 2;
  for (int r = 0; r < rows; ++r)
    for (int k = 0; k < cols; ++k) {
      const Vec2 cell{s.x / cols, s.y / rows};
      const Vec2 at{-s.x / 2 + cell.x * (k + 0.5f), -s.y / 2 + cell.y * (r + 0.5f)};
      p.push_back(Box(at, cell - Vec2{14, 14}, c, 6));
      p.push_back(Oval(at + Vec2{0, cell.y * 0.25f}, {14, 14}, Light(c, 0.7f)));
    }
}

void Counter(std::vector<Part>& p, Vec2 s, int look, Color c) {
  p.push_back(Box({0, -s.y * 0.06f}, {s.x, s.y * 0.88f}, c, 4));
  p.push_back(Box({0, s.y / 2 - s.y * 0.06f}, {s.x * 1.02f, s.y * 0.12f}, look == 1 ? Color{0.92f, 0.92f, 0.95f, 1} : Shade(c, 0.5f), 4));
  // One door per full 150 units of width, but at least two: 600 gives four, 200 would give one and
  // is raised to two. The width is then shared evenly, so the doors fill the counter exactly.
  const int doors = std::max(2, int(s.x / 150));
  for (int k = 0; k < doors; ++k) {
    const float w = s.x / doors;
    const Vec2 at{-s.x / 2 + w * (k + 0.5f), -s.y * 0.08f};
    p.push_back(Box(at, {w - 14, s.y * 0.72f}, look == 2 ? Light(c, 0.35f) : Shade(c, 0.88f), 6));
    p.push_back(Box(at + Vec2{0, s.y * 0.22f}, {w * 0.3f, 8}, Light(c, 0.75f), 4));
  }
}

void Shelves(std::vector<Part>& p, Vec2 s, Color c, char32_t glyph) {
  p.push_back(Box({}, s, Shade(c, 0.6f), 6));
  p.push_back(Box({}, s - Vec2{24, 24}, Shade(c, 0.85f), 4));
  const int rows = 4;
  for (int r = 0; r < rows; ++r) {
    const float y = -s.y / 2 + s.y * (r + 0.5f) / rows;
    p.push_back(Box({0, y - s.y / rows / 2 + 10}, {s.x - 24, 10}, Shade(c, 0.55f)));
    // A zero glyph leaves the boards bare.
    if (glyph) p.push_back(Emoji({0, y + 4}, {s.x * 0.7f, s.y / rows * 0.75f}, glyph));
  }
}

void Fireplace(std::vector<Part>& p, Vec2 s, int look, Color c) {
  const Color stone = look == 0 ? Color{0.7f, 0.33f, 0.25f, 1} : look == 1 ? Color{0.75f, 0.75f, 0.72f, 1} : Light(c, 0.5f);
  p.push_back(Box({0, -s.y * 0.05f}, {s.x, s.y * 0.9f}, stone, 6));
  p.push_back(Box({0, s.y * 0.43f}, {s.x * 1.1f, s.y * 0.1f}, Shade(stone, 0.7f), 4));
  // The dark opening must follow the stone, and the flame must follow the opening, or it would be
  // painted over.
  p.push_back(Box({0, -s.y * 0.18f}, {s.x * 0.55f, s.y * 0.52f}, {0.16f, 0.1f, 0.08f, 1}, s.x * 0.1f));
  p.push_back(Emoji({0, -s.y * 0.22f}, {s.x * 0.4f, s.y * 0.4f}, 0x1F525));
}

void Window(std::vector<Part>& p, Vec2 s, Color frame) {
  p.push_back(Box({}, s, frame, 8));
  p.push_back(Box({}, s - Vec2{28, 28}, {0.62f, 0.84f, 0.97f, 1}, 4));
  p.push_back(Oval({s.x * 0.18f, s.y * 0.22f}, {s.x * 0.3f, s.y * 0.12f}, {1, 1, 1, 0.85f}));
  p.push_back(Box({0, -s.y * 0.33f}, {s.x - 28, s.y * 0.3f}, {0.55f, 0.78f, 0.45f, 1}));
  // The bars go over sky, cloud and grass. Their 14 units match the frame, since the pane is 28
  // smaller than the whole, 14 on each side.
  p.push_back(Box({}, {14, s.y - 28}, frame));
  p.push_back(Box({}, {s.x - 28, 14}, frame));
}

}  // namespace

Color Swatch(int icon) {
  // Golden-angle hues: neighbouring icons never look alike.
  const float h = std::fmod(float(icon) * 137.508f + 20.0f, 360.0f) / 60.0f;
  // Saturation steps through 0.42, 0.54 and 0.66 with each icon, brightness through 0.72, 0.80 and
  // 0.88 with every third one, so the pair repeats only after nine icons.
  const float s = 0.42f + 0.12f * float(icon % 3), v = 0.72f + 0.08f * float((icon / 3) % 3);
  // Standard HSV to RGB: c is the spread between strongest and weakest channel, x the middle one,
  // and m lifts all three to the wanted brightness. Icon 0 has h = 0.33, c = 0.30, x = 0.10 and m
  // = 0.42, giving about (0.72, 0.52, 0.42).
  const float c = v * s, x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  switch (int(h)) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
  }
  return {r + m, g + m, b + m, 1};
}

// `variant` picks the drawn pattern, while `look` only selects the glyph. Each case appends to the
// list in paint order.
std::vector<Part> LookParts(Furniture kind, Vec2 size, int look, int variant, Color swatch, const Glyphs& glyphs,
                            bool grounded) {
  std::vector<Part> p;
  // A look without a glyph of its own borrows the first one; if that is zero too, shelves and
  // cushions leave the glyph out.
  const char32_t glyph = glyphs[size_t(std::clamp(look, 0, 2))] ? glyphs[size_t(std::clamp(look, 0, 2))] : glyphs[0];
  switch (kind) {
    case Furniture::Wall: Wall(p, size, variant, swatch); break;
    case Furniture::Floor: Floor(p, size, variant, swatch); break;
    case Furniture::FloorPatch:
      p.push_back(Box({}, size, Shade(swatch, 0.7f), 10));
      // Takes the next pattern, wrapping from 2 to 0, so the patch differs from a floor drawn with
      // the same variant. The 16 units leave an 8-unit border.
      Floor(p, size - Vec2{16, 16}, (variant + 1) % 3, swatch);
      break;
    case Furniture::Rug: Rug(p, size, variant, swatch); break;
    case Furniture::Curtain: Curtain(p, size, variant, swatch); break;
    case Furniture::Table: Table(p, size, variant, swatch); break;
    case Furniture::Cabinet: Cabinet(p, size, variant, swatch); break;
    case Furniture::Counter: Counter(p, size, variant, swatch); break;
    case Furniture::Shelves: Shelves(p, size, swatch, glyph); break;
    case Furniture::Fireplace: Fireplace(p, size, variant, swatch); break;
    case Furniture::Window:
      Window(p, size, Shade(swatch, 0.8f));
      p.push_back(Box({0, -size.y / 2 + 12}, {size.x * 1.08f, 24}, Light(swatch, 0.5f), 6));
      break;
    case Furniture::Cushion:
      p.push_back(Oval({0, -size.y * 0.3f}, {size.x, size.y * 0.35f}, kShadow));
      p.push_back(Oval({0, -size.y * 0.05f}, size * 0.9f, swatch));
      p.push_back(Oval({0, size.y * 0.1f}, size * 0.5f, Light(swatch, 0.35f)));
      if (glyph) p.push_back(Emoji({0, size.y * 0.05f}, size * 0.6f, glyph));
      break;
    case Furniture::Glyph:
      if (grounded) p.push_back(Oval({0, -size.y * 0.42f}, {size.x * 0.85f, size.y * 0.16f}, kShadow));
      // Look 0 keeps the picture's own colours; the others take the look's colour.
      p.push_back(Emoji({}, size, glyph, variant == 0 && glyphs[1] != 0 ? Color{1, 1, 1, 1} : Light(swatch, 0.25f)));
      break;
    case Furniture::Pair:
      p.push_back(Emoji({-size.x * 0.22f, 0}, {size.x * 0.55f, size.y}, glyphs[0]));
      // Smaller, lower and pushed second, so it overlaps the first glyph as if standing in front.
      p.push_back(Emoji({size.x * 0.24f, -size.y * 0.1f}, {size.x * 0.5f, size.y * 0.8f}, glyphs[1] ? glyphs[1] : glyphs[0]));
      break;
  }
  return p;
}

namespace {

// Maps item units to bitmap pixels. Y is subtracted because bitmap rows count downwards: with
// origin 64 and scale 0.5, a y of 20 lands on row 54.
struct Canvas {
  engine::Bitmap& bm;
  float scale;
  Vec2 origin;  // bitmap pixel of the item's centre
  [[nodiscard]] float X(float x) const { return origin.x + x * scale; }
  [[nodiscard]] float Y(float y) const { return origin.y - y * scale; }
};

void Blend(engine::Bitmap& bm, int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= bm.width || y >= bm.height || c.a <= 0) return;
  const engine::Color32 d = bm.At(x, y);
  // Source-over blending with colours not multiplied by alpha, hence the division by the resulting
  // alpha below. Half-transparent red on an empty pixel stays full red at alpha 0.5; on an opaque
  // pixel it mixes half and half.
  const float da = d.a / 255.0f, a = c.a + da * (1 - c.a);
  if (a <= 0) return;
  auto ch = [&](float s, uint8_t dc) {
    return uint8_t(std::clamp((s * c.a + dc / 255.0f * da * (1 - c.a)) / a * 255.0f, 0.0f, 255.0f));
  };
  bm.Set(x, y, {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), uint8_t(a * 255)});
}

void PaintPart(const Canvas& cv, const Part& part) {
  const float x0 = cv.X(part.at.x - part.size.x / 2), x1 = cv.X(part.at.x + part.size.x / 2);
  // The upper edge gives the smaller row after the flip, so y0 stays above y1 and h comes out
  // positive.
  const float y0 = cv.Y(part.at.y + part.size.y / 2), y1 = cv.Y(part.at.y - part.size.y / 2);
  const float w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return;
  const engine::Bitmap* glyph = nullptr;
  float gs = 0, gx = 0, gy = 0;
  if (part.shape == Shape::Glyph) {
    glyph = &engine::Art::Get(GlyphName(part.glyph));
    // Fits the glyph's longer side into the shorter side of the box and centres it: a 72 by 72
    // picture in a 100 by 60 box is scaled by 0.83 and starts 20 pixels in.
    gs = std::min(w, h) / float(std::max(glyph->width, glyph->height));
    gx = x0 + (w - glyph->width * gs) / 2;
    gy = y0 + (h - glyph->height * gs) / 2;
  }
  // Capped at half the shorter side; a larger radius would cross the clamp limits used for the
  // corners below.
  const float r = std::min(part.radius * cv.scale, std::min(w, h) / 2);
  // The loop covers only the part's bounds cut to the bitmap, so parts reaching past the edge are
  // cropped.
  for (int y = std::max(0, int(y0)); y < std::min(cv.bm.height, int(std::ceil(y1))); ++y) {
    for (int x = std::max(0, int(x0)); x < std::min(cv.bm.width, int(std::ceil(x1))); ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      Color c = part.color;
      if (part.shape == Shape::Oval) {
        const float dx = (px - (x0 + w / 2)) / (w / 2), dy = (py - (y0 + h / 2)) / (h / 2);
        if (dx * dx + dy * dy > 1) continue;
      } else if (part.shape == Shape::Box) {
        // Finds the nearest point of the box shrunk by r and drops pixels farther than r from it,
        // which rounds the corners. With r at 0 it keeps just the pixels whose centres lie inside.
        const float cx = std::clamp(px, x0 + r, x1 - r), cy = std::clamp(py, y0 + r, y1 - r);
        if ((px - cx) * (px - cx) + (py - cy) * (py - cy) > r * r) continue;
      } else {
        const int sx = int((px - gx) / gs), sy = int((py - gy) / gs);
        if (sx < 0 || sy < 0 || sx >= glyph->width || sy >= glyph->height) continue;
        const engine::Color g = glyph->At(sx, sy).ToColor();
        c = {g.r * c.r, g.g * c.g, g.b * c.b, g.a * c.a};
      }
      Blend(cv.bm, x, y, c);
    }
  }
}

}  // namespace

engine::Bitmap Paint(const std::vector<Part>& parts, Vec2 size, int px, bool tile) {
  engine::Bitmap bm(px, px);
  if (tile) {
    // The plate is measured in pixels, not item units, so it gets its own canvas at scale 1.
    Canvas tileCanvas{bm, 1, {px / 2.0f, px / 2.0f}};
    PaintPart(tileCanvas, Box({}, {float(px), float(px)}, {0.98f, 0.95f, 0.9f, 1}, px * 0.18f));
  }
  // The longer side decides, so the whole item fits; a tile leaves a margin around it. At 128
  // pixels, a 400 by 200 item on a tile is scaled by 107.5 / 400, to about 108 by 54. Both sizes
  // must not be zero together.
  const float fit = px * (tile ? 0.84f : 1.0f) / std::max(size.x, size.y);
  Canvas cv{bm, fit, {px / 2.0f, px / 2.0f}};
  for (const Part& p : parts) PaintPart(cv, p);
  return bm;
}

engine::Bitmap PaintScene(const std::vector<Part>& parts, Vec2 size, int width, int height) {
  engine::Bitmap bm(width, height, {255, 255, 255, 255});
  // The larger ratio fills the whole picture and crops the rest: a 400 by 200 scene in 100 by 100
  // pixels is scaled by 0.5, losing 50 pixels at each side.
  Canvas cv{bm, std::max(width / size.x, height / size.y), {width / 2.0f, height / 2.0f}};
  for (const Part& p : parts) PaintPart(cv, p);
  return bm;
}

void Build(engine::World& world, engine::Object& parent, const std::vector<Part>& parts, bool hidden) {
  int n = 0;
  for (const Part& part : parts) {
    engine::Object& o = world.CreateObject("Part" + std::to_string(n++), &parent);
    engine::RectOf(o).Place({0.5f, 0.5f}, part.size, part.at);
    engine::Graphic* g = nullptr;
    if (part.shape == Shape::Box) {
      auto& shape = o.AddComponent<engine::ShapeImage>();
      shape.cornerRadius = part.radius;
      g = &shape;
    } else {
      auto& image = o.AddComponent<engine::Image>();
      image.sprite = engine::Sprite::OfLasting(engine::Art::Get(part.shape == Shape::Oval ? "circle" : GlyphName(part.glyph)));
      // Glyphs keep their proportions, as in PaintPart, while the circle must stretch to become an
      // oval.
      image.preserveAspect = part.shape == Shape::Glyph;
      g = &image;
    }
    g->color = part.color;
    // The parts are decoration and must not take taps meant for what lies behind them.
    g->raycastTarget = false;
    // Switches off the parts one by one; the parent's own state is left alone.
    if (hidden) o.SetActive(false);
  }
}

}  // namespace home::art
