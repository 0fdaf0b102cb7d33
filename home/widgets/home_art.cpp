/*
 * Paints the home screen's icons in code. Each shape is a signed distance function, and Fill
 * blends its colour into a bitmap with soft edges; a picture is a series of such fills in which
 * later ones cover earlier ones. HomeArt finds the maker for a name in kKnown, hands it to a
 * worker to paint and keeps the sprite, so a repeated request gets the same one.
 */
#include "home/widgets/home_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/bitmap.h"
#include "engine/bug.h"
#include "engine/later_bitmap.h"

namespace home {

namespace {

using engine::Bitmap;
using engine::Color32;
using Sdf = std::function<float(float x, float y)>;  // signed distance in pixels, below 0 inside

// The makers' coordinates are written for a 128-pixel square with y down; changing this alone
// would crop the pictures or leave them off-centre.
constexpr int kSize = 128;

// Paints `color` over the bitmap where the shape covers it, anti-aliased over one pixel.
void Fill(Bitmap& b, const Sdf& shape, Color32 color) {
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      // Measured at the pixel's centre: a distance of -0.5 or less covers it fully, 0 covers half,
      // 0.5 or more nothing.
      const float cover = std::clamp(0.5f - shape(float(x) + 0.5f, float(y) + 0.5f), 0.0f, 1.0f);
      if (cover <= 0) continue;
      const float a = cover * float(color.a) / 255.0f;
      const Color32 under = b.At(x, y);
      const float ua = float(under.a) / 255.0f;
      // Blending with colours not premultiplied by alpha. Half cover over an empty pixel gives
      // alpha 0.5 and the full top colour, so edges get no dark fringe. The lower bound in mix
      // prevents a division by zero when both alphas are 0.
      const float out = a + ua * (1 - a);
      const auto mix = [&](uint8_t top, uint8_t bottom) {
        return uint8_t(std::lround((float(top) * a + float(bottom) * ua * (1 - a)) / std::max(out, 1e-4f)));
      };
      b.Set(x, y, {mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), uint8_t(std::lround(out * 255))});
    }
  }
}

Sdf Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
// `r` is the middle of the band: radius 22 and width 8 cover 18 to 26.
Sdf Ring(float cx, float cy, float r, float width) {
  return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - width / 2; };
}
// A rounded box from its corners (y down), corner radius `r`.
Sdf Box(float x0, float y0, float x1, float y1, float r = 0) {
  return [=](float x, float y) {
    // Measures to a box shrunk by `r`, then takes `r` off again, which rounds the corners. `r`
    // must not exceed half the shorter side, or the shrunk box turns negative.
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
    const float dx = std::fabs(x - cx) - hx, dy = std::fabs(y - cy) - hy;
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) - r;
  };
}
// A triangle from its three corners.
Sdf Triangle(float ax, float ay, float bx, float by, float cx, float cy) {
  const auto edge = [](float px, float py, float qx, float qy) {
    // The normal of the edge, divided by its length, gives a signed distance to the line; the two
    // corners must differ.
    const float nx = qy - py, ny = px - qx, len = std::hypot(nx, ny);
    return [=](float x, float y) { return ((x - px) * nx + (y - py) * ny) / len; };
  };
  auto e1 = edge(ax, ay, bx, by), e2 = edge(bx, by, cx, cy), e3 = edge(cx, cy, ax, ay);
  // Either winding: the centre must come out inside.
  const float mx = (ax + bx + cx) / 3, my = (ay + by + cy) / 3;
  // One edge is enough to test, since all three run round in the same direction and share a sign.
  // For the house roof e1 is about -24.5 at the centre, so the sign stays 1.
  const float sign = e1(mx, my) < 0 ? 1.0f : -1.0f;
  return [=](float x, float y) { return std::max({sign * e1(x, y), sign * e2(x, y), sign * e3(x, y)}); };
}
// The shape is copied into the result, so the outline may outlive its argument. The line lies half
// inside the edge and half outside.
Sdf Outline(Sdf shape, float width) {
  return [=](float x, float y) { return std::fabs(shape(x, y)) - width / 2; };
}

constexpr Color32 kDark{60, 34, 20, 255};
constexpr Color32 kGold{255, 200, 60, 255};
constexpr Color32 kCream{255, 240, 214, 255};

Bitmap House() {
  Bitmap b(kSize, kSize);
  Fill(b, Box(28, 58, 100, 112, 6), kCream);
  // The roof reaches down to 64, over the wall's top at 58, so no gap shows.
  Fill(b, Triangle(64, 14, 118, 64, 10, 64), {226, 78, 70, 255});
  Fill(b, Box(54, 78, 74, 112, 4), {150, 90, 50, 255});
  Fill(b, Box(82, 70, 96, 84, 2), {120, 190, 240, 255});
  return b;
}

Bitmap Bag() {
  Bitmap b(kSize, kSize);
  // Painted before the body, which hides the lower half and leaves a handle.
  Fill(b, Ring(64, 44, 22, 8), kDark);
  Fill(b, Box(20, 44, 108, 116, 14), {255, 150, 50, 255});
  Fill(b, Box(20, 44, 108, 60, 8), {255, 190, 90, 255});
  Fill(b, Circle(64, 84, 12), kCream);
  return b;
}

Bitmap Grid() {
  Bitmap b(kSize, kSize);
  const Color32 colors[4] = {{110, 180, 255, 255}, {255, 120, 160, 255}, {130, 220, 130, 255}, {255, 210, 90, 255}};
  for (int i = 0; i < 4; ++i) {
    // i = 3 gives column 1, row 1: a tile from 68 to 112, with gaps of 8 and margins of 16.
    const float x = 16 + float(i % 2) * 52, y = 16 + float(i / 2) * 52;
    Fill(b, Box(x, y, x + 44, y + 44, 10), colors[i]);
  }
  return b;
}

Bitmap Frame() {
  Bitmap b(kSize, kSize);
  Fill(b, Box(12, 16, 116, 112, 12), kGold);
  Fill(b, Box(24, 28, 104, 100, 6), {120, 190, 240, 255});
  Fill(b, Triangle(30, 100, 62, 56, 94, 100), {90, 170, 90, 255});
  Fill(b, Circle(84, 46, 10), {255, 240, 150, 255});
  return b;
}

Bitmap Trophy() {
  Bitmap b(kSize, kSize);
  Fill(b, Ring(24, 46, 14, 8), kGold);
  Fill(b, Ring(104, 46, 14, 8), kGold);
  // The larger of two distances is their intersection: a disc of radius 40 cut off above y 30,
  // which leaves the bowl.
  Fill(b, [](float x, float y) { return std::max(std::hypot(x - 64, y - 30) - 40, 30 - y); }, kGold);
  Fill(b, Box(26, 24, 102, 34), kGold);
  Fill(b, Box(56, 66, 72, 96), {220, 160, 40, 255});
  Fill(b, Box(36, 96, 92, 114, 6), {150, 90, 50, 255});
  return b;
}

// A cog wheel: eight teeth round a ring, for the settings tab.
Bitmap Gear() {
  Bitmap b(kSize, kSize);
  constexpr Color32 kSteel{150, 160, 200, 255};
  const Sdf teeth = [](float x, float y) {
    const float dx = x - 64, dy = y - 64, r = std::hypot(dx, dy);
    // The cosine peaks eight times per turn; above 0.3 it spans about 18 of each 45 degrees.
    const float a = std::atan2(dy, dx);
    // Within a tooth's angle the rim reaches out to 56, between teeth to 44.
    const float tooth = std::cos(a * 8) > 0.3f ? 56.0f : 44.0f;
    return r - tooth;
  };
  Fill(b, teeth, kSteel);
  // Punch the middle hole through (the fill above only paints over).
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const float d = std::hypot(float(x) + 0.5f - 64, float(y) + 0.5f - 64) - 18;
      if (d < 0.5f) {
        Color32 c = b.At(x, y);
        // Alpha fades from kept at distance 0.5 to none at -0.5, the same one-pixel edge as in
        // Fill.
        c.a = uint8_t(std::lround(float(c.a) * std::clamp(d + 0.5f, 0.0f, 1.0f)));
        b.Set(x, y, c);
      }
    }
  return b;
}

Bitmap Sofa() {
  Bitmap b(kSize, kSize);
  Fill(b, Box(22, 30, 106, 80, 16), {120, 90, 200, 255});
  Fill(b, Box(8, 58, 36, 104, 12), {150, 120, 230, 255});
  Fill(b, Box(92, 58, 120, 104, 12), {150, 120, 230, 255});
  Fill(b, Box(28, 70, 100, 100, 10), {170, 140, 240, 255});
  // The feet come last and overlap the arms by two pixels.
  Fill(b, Box(20, 102, 30, 116, 3), kDark);
  Fill(b, Box(98, 102, 108, 116, 3), kDark);
  return b;
}

Bitmap Chest(bool open) {
  Bitmap b(kSize, kSize);
  if (open) {
    Fill(b, Circle(64, 54, 40), {255, 240, 150, 150});
    Fill(b, Box(18, 14, 110, 40, 10), {170, 100, 50, 255});
    Fill(b, Box(58, 14, 70, 40, 2), kGold);
    Fill(b, Box(22, 48, 106, 60, 4), {60, 30, 15, 255});
  } else {
    Fill(b, Box(14, 30, 114, 68, 16), {170, 100, 50, 255});
    Fill(b, Box(58, 30, 70, 68, 2), kGold);
  }
  // The body is the same for both states and painted over the lid, so the chest does not shift
  // when the pictures are swapped.
  Fill(b, Box(16, 56, 112, 116, 8), {150, 84, 40, 255});
  Fill(b, Box(16, 56, 112, 64, 3), kGold);
  Fill(b, Box(58, 56, 70, 116, 2), kGold);
  Fill(b, Box(54, 70, 74, 90, 4), {255, 226, 120, 255});
  Fill(b, Outline(Box(16, 56, 112, 116, 8), 3), kDark);
  return b;
}

Bitmap Glow() {
  Bitmap b(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float d = std::hypot(float(x) - 63.5f, float(y) - 63.5f) / 64.0f;
      // Squaring makes the light fall off softly: halfway out alpha is about 64, and the corners
      // are empty.
      const float a = std::clamp(1 - d, 0.0f, 1.0f);
      b.Set(x, y, {255, 240, 160, uint8_t(std::lround(a * a * 255))});
    }
  return b;
}

Bitmap Infinite() {
  Bitmap b(kSize, kSize);
  // The rings span 12 to 68 and 60 to 116, so they overlap in the middle and read as one sign.
  Fill(b, Ring(40, 64, 22, 12), {255, 90, 120, 255});
  Fill(b, Ring(88, 64, 22, 12), {255, 90, 120, 255});
  return b;
}

// The room's backdrop: a wall with a skirting board over a wooden floor.
Bitmap RoomWall() {
  Bitmap b(64, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 64; ++x) {
      Color32 c{236, 222, 200, 255};
      // Planks are 16 by 12 in a checkered pattern: x 20, y 90 gives 1 + 7, even, the darker tone.
      if (y > 80) c = (x / 16 + y / 12) % 2 ? Color32{196, 146, 100, 255} : Color32{184, 134, 90, 255};
      else if (y > 76) c = {250, 250, 245, 255};
      else if ((x / 8) % 2) c = {230, 214, 190, 255};
      b.Set(x, y, c);
    }
  return b;
}

using Maker = Bitmap (*)();

// The size is passed on before the maker has run, so it must equal that of the bitmap the maker
// returns.
struct Known {
  const char* name;
  Maker make;
  int width = kSize, height = kSize;
};

const Known kKnown[] = {
    {"house", House},   {"bag", Bag},
    {"grid", Grid},     {"frame", Frame},
    {"trophy", Trophy}, {"gear", Gear},
    {"sofa", Sofa},
    {"chest_closed", [] { return Chest(false); }},
    {"chest_open", [] { return Chest(true); }},
    {"glow", Glow},     {"infinite", Infinite},
    {"room_wall", RoomWall, 64, 128},
};

}  // namespace

engine::Sprite HomeArt(std::string_view name) {
  // The map has no lock, so calls belong on one thread. std::less<> lets a string_view be looked
  // up without building a string.
  static std::map<std::string, engine::Sprite, std::less<>> made;
  if (auto it = made.find(name); it != made.end()) return it->second;
  const auto known = std::find_if(std::begin(kKnown), std::end(kKnown), [&](const Known& k) { return name == k.name; });
  if (known == std::end(kKnown)) {
    ENGINE_CHECK(false, "unknown home picture '" + std::string(name) + "': see home/home_art.h");
    // Nothing is stored for an unknown name, so each request for it reports again.
    return {};
  }
  // Painted on a worker: nothing of the home is drawn before the start-up cover lifts.
  engine::Sprite sprite = engine::Sprite::Of(engine::PaintLater(known->width, known->height, known->make));
  made.emplace(std::string(name), sprite);
  return sprite;
}

}  // namespace home
