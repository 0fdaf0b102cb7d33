/*
 * Paints a set of small named pictures, chiefly by stacking flat-coloured fills on a new bitmap.
 * Shapes are point tests with a bounding box; the builders make or combine them, and Fill samples
 * one and blends it, so later fills cover earlier ones and their order matters. A constant table
 * ties names to drawing functions and sizes, and the lookups by name walk that table. A separate
 * entry point needs no name and derives a hue and an outline from an item index. No picture is
 * kept here; a repeated request paints it again.
 */
#include "engine/art_shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSize = 128;

// A shape: where it holds, and a box it lies within (pixels outside are never asked).
struct Inside {
  // Calling it may change state held inside, as Polygon's row cache does, even through the const
  // operator(). A copy carries its own cache.
  std::function<bool(float, float)> test;
  // Must enclose the whole shape: a box that is too small cuts the shape off without any error.
  float x0, y0, x1, y1;
  bool operator()(float x, float y) const { return test(x, y); }
};

// Blends `color` over the bitmap where `inside` holds, 4x4 samples a pixel.
void Fill(Bitmap& bm, Color32 color, const Inside& inside) {
  // The box is widened by a pixel and clipped to the bitmap, so shapes may hang over the edge. A
  // circle of radius 60 at 64 spans 4 to 124 and visits rows 3 to 124.
  const int ya = std::max(0, int(std::floor(inside.y0)) - 1), yb = std::min(bm.height, int(std::ceil(inside.y1)) + 1);
  const int xa = std::max(0, int(std::floor(inside.x0)) - 1), xb = std::min(bm.width, int(std::ceil(inside.x1)) + 1);
  std::vector<int> row(size_t(std::max(0, xb - xa)));
  for (int y = ya; y < yb; ++y) {
    // A whole row of samples at a time: shapes can reuse what they work out per row.
    std::fill(row.begin(), row.end(), 0);
    // Sample heights are the outer loop so that y stays the same across the whole row. Polygon
    // works out its crossings again whenever y changes, so swapping these loops would throw its
    // cache away.
    for (int sy = 0; sy < 4; ++sy)
      for (int x = xa; x < xb; ++x)
        for (int sx = 0; sx < 4; ++sx) row[size_t(x - xa)] += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
    for (int x = xa; x < xb; ++x) {
      const int hits = row[size_t(x - xa)];
      if (hits == 0) continue;
      // Coverage scales the colour's own alpha: 8 of 16 samples with an opaque colour give 0.5.
      const float a = color.a / 255.0f * hits / 16.0f;
      Color32 d = bm.At(x, y);
      // Source-over for straight alpha, hence the division by oa in mix. With at least one hit and
      // a colour alpha above zero, oa is above zero too. Half coverage by an opaque colour on an
      // empty pixel gives oa = 0.5, keeps the colour unchanged and stores alpha 128.
      const float da = d.a / 255.0f, oa = a + da * (1 - a);
      auto mix = [&](uint8_t s, uint8_t t) { return uint8_t(std::lround((s * a + t * da * (1 - a)) / oa)); };
      bm.Set(x, y, {mix(color.r, d.r), mix(color.g, d.g), mix(color.b, d.b), uint8_t(std::lround(oa * 255))});
    }
  }
}

Inside Circle(float cx, float cy, float r) {
  return {[=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, cx - r, cy - r, cx + r,
          cy + r};
}
// r is the outer radius and thickness goes inwards: Ring(64, 64, 40, 5) holds at distances 35 to
// 40.
Inside Ring(float cx, float cy, float r, float thickness) {
  return {[=](float x, float y) {
            float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
            return d <= r && d >= r - thickness;
          },
          cx - r, cy - r, cx + r, cy + r};
}
Inside RoundRect(float x0, float y0, float x1, float y1, float radius) {
  return {[=](float x, float y) {
            // Zero between the corner centres and growing towards the edges, so the radius test
            // bites only in the corners. Radius 0 gives a plain rectangle; half the height, such
            // as 7 for a height of 14, gives fully round ends.
            float qx = std::max({x0 + radius - x, 0.0f, x - (x1 - radius)});
            float qy = std::max({y0 + radius - y, 0.0f, y - (y1 - radius)});
            return x >= x0 && x <= x1 && y >= y0 && y <= y1 && qx * qx + qy * qy <= radius * radius;
          },
          x0, y0, x1, y1};
}
// A thick segment with round ends.
Inside Capsule(float ax, float ay, float bx, float by, float r) {
  return {[=](float x, float y) {
            float dx = bx - ax, dy = by - ay;
            // The nearest point's place along the segment, clamped so that past an end the
            // distance is measured to that end, which rounds it. The two ends must differ, or this
            // divides zero by zero.
            float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
            float px = ax + t * dx - x, py = ay + t * dy - y;
            return px * px + py * py <= r * r;
          },
          std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r};
}
Inside Polygon(std::vector<Vec2> points) {
  // The box starts at the first point because starting at the origin would stretch it towards 0,
  // 0. With no points the test finds no crossings and nothing is drawn.
  Inside shape{nullptr, points.empty() ? 0 : points[0].x, points.empty() ? 0 : points[0].y, 0, 0};
  shape.x1 = shape.x0;
  shape.y1 = shape.y0;
  for (const Vec2& p : points) {
    shape.x0 = std::min(shape.x0, p.x);
    shape.y0 = std::min(shape.y0, p.y);
    shape.x1 = std::max(shape.x1, p.x);
    shape.y1 = std::max(shape.y1, p.y);
  }
  // Even-odd: inside when an odd number of edges cross the row to the right
  // of x. The crossings of the last row asked are kept, sorted.
  shape.test = [points = std::move(points), rowY = std::nanf(""), crossings = std::vector<float>()](float x,
                                                                                                  float y) mutable {
    // rowY starts as NaN, which equals no number, so the first call works its row out.
    if (y != rowY) {
      rowY = y;
      crossings.clear();
      // j trails i and starts at the last point, so the closing edge is counted without repeating
      // the first point.
      for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 a = points[i], b = points[j];
        // Level edges fail this test, so b.y - a.y is never zero in the division.
        if ((a.y > y) != (b.y > y)) crossings.push_back((b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x);
      }
      std::sort(crossings.begin(), crossings.end());
    }
    // For the cube's top face at y = 23 the crossings are 39 and 89: x = 64 has one to its right
    // and is inside, x = 20 has two and is outside.
    const auto right = crossings.end() - std::upper_bound(crossings.begin(), crossings.end(), x);
    return right % 2 == 1;
  };
  return shape;
}
Inside Star(float cx, float cy, float outer, float inner, int points) {
  std::vector<Vec2> p;
  for (int i = 0; i < points * 2; ++i) {
    // Corners alternate between the two radii, starting straight up as y grows downwards. Five
    // points make ten corners 36 degrees apart.
    float r = i % 2 ? inner : outer, t = -kPi / 2 + i * kPi / points;
    p.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
  }
  return Polygon(std::move(p));
}
// Keeps a's box, as cutting cannot enlarge a shape. b's box is ignored, so the cutter may reach
// far beyond a.
Inside Minus(Inside a, Inside b) {
  return {[=](float x, float y) { return a(x, y) && !b(x, y); }, a.x0, a.y0, a.x1, a.y1};
}

Bitmap Coin() {
  Bitmap bm(kSize, kSize);
  Fill(bm, {176, 116, 16, 255}, Circle(64, 64, 60));
  Fill(bm, {250, 196, 40, 255}, Circle(64, 64, 52));
  Fill(bm, {214, 150, 22, 255}, Ring(64, 64, 40, 5));
  // A five-pointed star reaches 26 up but only about 21 down, so a centre at 66 makes it span 40
  // to 87, roughly even about 64.
  Fill(bm, {255, 236, 140, 255}, Star(64, 66, 26, 11, 5));
  return bm;
}

Bitmap Gem() {
  Bitmap bm(kSize, kSize);
  // The whole outline in the darkest green; the facets that follow cover all but a triangle at
  // each upper side.
  Fill(bm, {30, 150, 70, 255}, Polygon({{24, 44}, {44, 18}, {84, 18}, {104, 44}, {64, 112}}));
  Fill(bm, {80, 210, 120, 255}, Polygon({{24, 44}, {104, 44}, {64, 112}}));
  Fill(bm, {170, 250, 190, 255}, Polygon({{44, 18}, {84, 18}, {74, 44}, {54, 44}}));
  Fill(bm, {120, 235, 150, 255}, Polygon({{54, 44}, {74, 44}, {64, 112}}));
  return bm;
}

Bitmap Cube() {
  Bitmap bm(kSize, kSize);
  Fill(bm, {120, 190, 255, 255}, Polygon({{64, 10}, {114, 36}, {64, 62}, {14, 36}}));
  Fill(bm, {40, 110, 210, 255}, Polygon({{14, 36}, {64, 62}, {64, 118}, {14, 92}}));
  Fill(bm, {20, 70, 160, 255}, Polygon({{64, 62}, {114, 36}, {114, 92}, {64, 118}}));
  return bm;
}

Bitmap Heart() {
  Bitmap bm(kSize, kSize);
  std::vector<Vec2> p;
  for (int i = 0; i < 96; ++i) {
    // Stops one step short of a full turn, since Polygon closes the outline. The curve is 16 units
    // to each side, so scale 3.5 spans x from 8 to 120; hy points up and is subtracted.
    float t = i * 2 * kPi / 96, s = std::sin(t);
    float hx = 16 * s * s * s, hy = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    p.push_back({64 + hx * 3.5f, 60 - hy * 3.5f});
  }
  Fill(bm, {220, 30, 60, 255}, Polygon(p));
  Fill(bm, {255, 140, 160, 255}, Circle(44, 40, 9));
  return bm;
}

Bitmap Clock() {
  Bitmap bm(kSize, kSize);
  Fill(bm, {60, 60, 80, 255}, Circle(64, 64, 60));
  Fill(bm, {250, 250, 245, 255}, Circle(64, 64, 50));
  for (int i = 0; i < 12; ++i) {
    // Marks 30 degrees apart; radius 42 plus their own 3 keeps them inside the face of radius 50.
    float t = i * kPi / 6;
    Fill(bm, {60, 60, 80, 255}, Circle(64 + 42 * std::cos(t), 64 + 42 * std::sin(t), 3));
  }
  Fill(bm, {40, 40, 60, 255}, Capsule(64, 64, 64, 28, 4));
  Fill(bm, {220, 40, 40, 255}, Capsule(64, 64, 92, 76, 3));
  return bm;
}

Bitmap StarShape() {
  Bitmap bm(kSize, kSize);
  Fill(bm, {230, 150, 0, 255}, Star(64, 68, 62, 26, 5));
  Fill(bm, {255, 215, 40, 255}, Star(64, 68, 50, 21, 5));
  return bm;
}

Bitmap Magnet() {
  Bitmap bm(kSize, kSize);
  // The ring covers radii 24 to 50 and is cut at y = 62. Its ends are then 14 to 40 and 88 to 114
  // across, exactly where the two legs carry on, so these numbers must change together.
  Fill(bm, {210, 30, 40, 255}, Minus(Ring(64, 62, 50, 26), RoundRect(0, 62, 128, 128, 0)));
  Fill(bm, {210, 30, 40, 255}, RoundRect(14, 62, 40, 94, 0));
  Fill(bm, {210, 30, 40, 255}, RoundRect(88, 62, 114, 94, 0));
  Fill(bm, {210, 215, 225, 255}, RoundRect(14, 94, 40, 116, 2));
  Fill(bm, {210, 215, 225, 255}, RoundRect(88, 94, 114, 116, 2));
  return bm;
}

Bitmap Wand() {
  Bitmap bm(kSize, kSize);
  Fill(bm, {60, 30, 90, 255}, Capsule(22, 110, 80, 48, 7));
  Fill(bm, {250, 250, 255, 255}, Capsule(72, 56, 82, 46, 7));
  Fill(bm, {255, 210, 40, 255}, Star(92, 34, 28, 11, 5));
  Fill(bm, {255, 255, 200, 255}, Star(40, 30, 10, 4, 4));
  return bm;
}

void Arrow(Bitmap& bm, Color32 c, float ax, float ay, float bx, float by) {
  Fill(bm, c, Capsule(ax, ay, bx, by, 7));
  float dx = bx - ax, dy = by - ay, len = std::sqrt(dx * dx + dy * dy);
  // Needs a start and end that differ, or the length is zero.
  dx /= len; dy /= len;
  // The tip lies 18 past the end and the base corners 16 to either side, along the perpendicular
  // (-dy, dx). For 14, 96 to 94, 32 the tip lands near 108, 21.
  Fill(bm, c, Polygon({{bx + dx * 18, by + dy * 18}, {bx - dy * 16, by + dx * 16}, {bx + dy * 16, by - dx * 16}}));
}

Bitmap Shuffle() {
  Bitmap bm(kSize, kSize);
  Arrow(bm, {0, 150, 200, 255}, 14, 96, 94, 32);
  Arrow(bm, {0, 190, 150, 255}, 14, 32, 94, 96);
  return bm;
}

Bitmap Freeze() {
  Bitmap bm(kSize, kSize);
  const Color32 ice{120, 200, 255, 255};
  for (int i = 0; i < 6; ++i) {
    float t = i * kPi / 3, c = std::cos(t), s = std::sin(t);
    Fill(bm, ice, Capsule(64, 64, 64 + 54 * c, 64 + 54 * s, 5));
    for (float side : {-1.0f, 1.0f}) {
      // Two twigs leave each arm 34 from the centre, turned 45 degrees to either side of it.
      float u = t + side * kPi / 4;
      Fill(bm, ice, Capsule(64 + 34 * c, 64 + 34 * s, 64 + 34 * c + 16 * std::cos(u), 64 + 34 * s + 16 * std::sin(u), 4));
    }
  }
  Fill(bm, {230, 245, 255, 255}, Circle(64, 64, 10));
  return bm;
}

Bitmap Lock() {
  Bitmap bm(kSize, kSize);
  Fill(bm, {150, 150, 160, 255}, Minus(Ring(64, 52, 32, 10), RoundRect(0, 52, 128, 128, 0)));
  Fill(bm, {150, 150, 160, 255}, RoundRect(32, 50, 42, 64, 0));
  Fill(bm, {150, 150, 160, 255}, RoundRect(86, 50, 96, 64, 0));
  // Painted after the shackle, whose legs run down to 64, so the body starting at 60 hides their
  // ends.
  Fill(bm, {200, 140, 20, 255}, RoundRect(20, 60, 108, 120, 10));
  Fill(bm, {60, 40, 10, 255}, Circle(64, 84, 9));
  Fill(bm, {60, 40, 10, 255}, RoundRect(60, 84, 68, 106, 2));
  return bm;
}

Bitmap Chain() {
  Bitmap bm(kSize, kSize);
  Fill(bm, {110, 110, 120, 255}, Minus(RoundRect(14, 36, 114, 92, 28), RoundRect(30, 50, 98, 78, 14)));
  // Inset 4 from the darker link on the outside and reaching 4 into its hole, so a dark edge stays
  // visible on the outside only.
  Fill(bm, {190, 190, 200, 255}, Minus(RoundRect(18, 40, 110, 88, 24), RoundRect(26, 46, 102, 82, 18)));
  return bm;
}

Bitmap GlassShard() {
  Bitmap bm(kSize, kSize);
  Fill(bm, {230, 250, 255, 255}, Polygon({{20, 100}, {70, 8}, {112, 118}}));
  // Alpha 200 lets the pale triangle show through: red becomes 150 * 0.784 + 230 * 0.216, about
  // 167, and the pixel stays opaque.
  Fill(bm, {150, 215, 240, 200}, Polygon({{30, 100}, {70, 22}, {102, 110}}));
  return bm;
}

Bitmap Panel(Color32 edge, Color32 face) {
  Bitmap bm(kSize, kSize);
  Fill(bm, edge, RoundRect(0, 0, kSize, kSize, 28));
  // Inset 6 with a radius 6 smaller, so both corners share a centre and the border keeps its width
  // round them.
  Fill(bm, face, RoundRect(6, 6, kSize - 6, kSize - 6, 22));
  return bm;
}

Bitmap Button(Color32 shade, Color32 face) {
  Bitmap bm(kSize, kSize / 2);
  Fill(bm, shade, RoundRect(0, 0, kSize, kSize / 2, 24));
  // Ends 8 above the bottom, leaving a strip of the shade colour as a lower edge.
  Fill(bm, face, RoundRect(0, 0, kSize, kSize / 2 - 8, 24));
  Fill(bm, {255, 255, 255, 70}, RoundRect(10, 6, kSize - 10, 20, 7));
  return bm;
}

Bitmap Shelf() {
  Bitmap bm(kSize * 2, kSize / 2);
  Fill(bm, {150, 95, 50, 255}, RoundRect(0, 0, kSize * 2, 40, 6));
  Fill(bm, {110, 65, 30, 255}, RoundRect(0, 36, kSize * 2, 64, 6));
  Fill(bm, {180, 120, 70, 255}, RoundRect(8, 6, kSize * 2 - 8, 12, 3));
  return bm;
}

Bitmap Basket() {
  Bitmap bm(kSize, kSize);
  // Cut at y = 56, the level of the body's top edge, so only the upper half of the ring remains as
  // a handle.
  Fill(bm, {140, 80, 30, 255}, Minus(Ring(64, 56, 44, 8), RoundRect(0, 56, 128, 128, 0)));
  Fill(bm, {190, 120, 50, 255}, Polygon({{10, 56}, {118, 56}, {100, 120}, {28, 120}}));
  for (int i = 0; i < 4; ++i) Fill(bm, {140, 80, 30, 255}, RoundRect(16, 66 + i * 14.0f, 112, 70 + i * 14.0f, 2));
  return bm;
}

// A pointing hand, the fingertip at (52, tip).
void DrawHand(Bitmap& bm, float tip) {
  // Both outline parts go down before either skin part; finishing the finger first would let the
  // palm's outline cross it. The skin is 4 smaller all round, which sets the outline's width.
  const Color32 outline{120, 70, 40, 255}, skin{255, 210, 170, 255};
  Fill(bm, outline, Capsule(52, tip, 52, 70, 13));
  Fill(bm, outline, RoundRect(30, 56, 104, 122, 22));
  Fill(bm, skin, Capsule(52, tip, 52, 70, 9));
  Fill(bm, skin, RoundRect(34, 60, 100, 118, 18));
}

Bitmap Hand() {
  Bitmap bm(kSize, kSize);
  DrawHand(bm, 20);
  return bm;
}

// On the move: streaks trail behind the hand.
Bitmap HandSwipe() {
  Bitmap bm(kSize, kSize);
  const Color32 streak{255, 255, 255, 200};
  // The streaks end at x = 28 at most, short of the palm's outline at 30.
  Fill(bm, streak, Capsule(4, 62, 22, 62, 4));
  Fill(bm, streak, Capsule(0, 80, 24, 80, 4));
  Fill(bm, streak, Capsule(6, 98, 24, 98, 4));
  DrawHand(bm, 20);
  return bm;
}

// Pressing: the finger bent down and a ring where it touches.
Bitmap HandTap() {
  Bitmap bm(kSize, kSize);
  // Painted before the hand so that the finger lies over the ring.
  Fill(bm, {255, 255, 255, 220}, Ring(52, 24, 22, 5));
  DrawHand(bm, 30);
  return bm;
}

Bitmap Disc() {
  Bitmap bm(kSize, kSize);
  // Radius 63 leaves a one-pixel margin, so the smoothed edge is not cut by the bitmap.
  Fill(bm, {255, 255, 255, 255}, Circle(64, 64, 63));
  return bm;
}

struct ShapeMaker {
  const char* name;
  Bitmap (*make)();
  // Must match the bitmap that make returns, because ShapeSize reports these without drawing. Rows
  // that leave them out get 128 x 128.
  int width = kSize, height = kSize;
};

const ShapeMaker kShapes[] = {
    {"coin", Coin},
    {"gem", Gem},
    {"cube", Cube},
    {"heart", Heart},
    {"clock", Clock},
    {"star", StarShape},
    {"magnet", Magnet},
    {"wand", Wand},
    {"shuffle", Shuffle},
    {"freeze", Freeze},
    {"lock", Lock},
    {"chain", Chain},
    {"glass_shard", GlassShard},
    {"panel", [] { return Panel({190, 140, 90, 255}, {255, 244, 225, 255}); }},
    {"button", [] { return Button({190, 90, 10, 255}, {255, 150, 30, 255}); }, kSize, kSize / 2},
    {"button_green", [] { return Button({40, 130, 40, 255}, {90, 200, 70, 255}); }, kSize, kSize / 2},
    {"shelf", Shelf, kSize * 2, kSize / 2},
    {"basket", Basket},
    {"hand", Hand},
    {"hand_swipe", HandSwipe},
    {"hand_tap", HandTap},
    {"circle", Disc},
    {"white", [] { return Bitmap(8, 8, {255, 255, 255, 255}); }, 8, 8},
};

}  // namespace

const std::vector<std::string>& ShapeNames() {
  // Built once on the first call, in table order; the reference stays valid until the program
  // ends.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const ShapeMaker& s : kShapes) n.emplace_back(s.name);
    return n;
  }();
  return names;
}

Bitmap MakeShape(std::string_view name) {
  for (const ShapeMaker& s : kShapes)
    if (name == s.name) return s.make();
  return {};
}

std::pair<int, int> ShapeSize(std::string_view name) {
  for (const ShapeMaker& s : kShapes)
    if (name == s.name) return {s.width, s.height};
  return {0, 0};
}

Bitmap MakeFallbackItem(int index, int size) {
  // Twelve hues times eight outlines: 96 kinds apart at a glance.
  const int hue = index % 12, outline = (index / 12) % 8;
  const float h = hue / 12.0f * 6;
  const float f = h - std::floor(h);
  const uint8_t v = 230, lo = 40, up = uint8_t(lo + (v - lo) * f), down = uint8_t(v - (v - lo) * f);
  // One row for each sixth of the colour wheel, with one channel high, one low and one sliding by
  // f. Hue 6 gives h = 3 and f = 0, so the fourth entry yields 40, 230, 230.
  const Color32 colors[6] = {{v, up, lo, 255}, {down, v, lo, 255}, {lo, v, up, 255},
                             {lo, down, v, 255}, {up, lo, v, 255}, {v, lo, down, 255}};
  const Color32 color = colors[int(h) % 6];
  // r leaves a margin of 4 percent on each side: size 100 draws from 4 to 96.
  const float c = size / 2.0f, r = size * 0.46f;
  Bitmap bm(size, size);
  switch (outline) {
    case 0: Fill(bm, color, Circle(c, c, r)); break;
    case 1: Fill(bm, color, RoundRect(c - r, c - r, c + r, c + r, r * 0.2f)); break;
    case 2: Fill(bm, color, Polygon({{c, c - r}, {c + r, c + r}, {c - r, c + r}})); break;
    case 3: Fill(bm, color, Polygon({{c, c - r}, {c + r, c}, {c, c + r}, {c - r, c}})); break;
    case 4: Fill(bm, color, Star(c, c, r, r * 0.45f, 5)); break;
    case 5: Fill(bm, color, Ring(c, c, r, r * 0.35f)); break;
    case 6:
      Fill(bm, color, RoundRect(c - r, c - r * 0.3f, c + r, c + r * 0.3f, 2));
      Fill(bm, color, RoundRect(c - r * 0.3f, c - r, c + r * 0.3f, c + r, 2));
      break;
    default: Fill(bm, color, Polygon({{c - r, c - r}, {c + r, c - r}, {c, c + r}})); break;
  }
  return bm;
}

}  // namespace engine
