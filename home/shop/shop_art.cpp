/*
 * Paints the shop's pictures in code and hands them out as cached sprites. On a miss ShopArt takes
 * the size from SizeOf, returns a sprite over a bitmap still to be painted and leaves Make to a
 * worker. The drawn pictures are layers of shapes: Fill turns a signed distance into pixel
 * coverage and blends it over what is already there, so the order of the calls is the stacking
 * order.
 */
#include "home/shop/shop_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/bitmap.h"
#include "engine/later_bitmap.h"

namespace home {

namespace {

using engine::Bitmap;
using engine::Color32;

// Coverage of a shape given by its signed distance (negative inside), over one pixel.
float Cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Lays `c` over the pixel, its alpha scaled by the coverage. Dividing by the resulting alpha keeps
// edge colours full: opaque red at cover 0.5 on an empty pixel stays red with alpha 128.
void Blend(Bitmap& b, int x, int y, Color32 c, float cover) {
  if (cover <= 0) return;
  const Color32 d = b.At(x, y);
  const float a = cover * float(c.a) / 255.0f;
  const float da = float(d.a) / 255.0f;
  const float out = a + da * (1 - a);
  auto mix = [&](uint8_t s, uint8_t t) {
    return out <= 0 ? uint8_t(0) : uint8_t(std::lround((float(s) * a + float(t) * da * (1 - a)) / out));
  };
  b.Set(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), uint8_t(std::lround(out * 255))});
}

// Paints `c` wherever `distance(x, y)` (pixel centres) is below 0.
void Fill(Bitmap& b, Color32 c, const std::function<float(float, float)>& distance) {
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) Blend(b, x, y, c, Cover(distance(float(x) + 0.5f, float(y) + 0.5f)));
}

auto Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
auto Box(float x0, float y0, float x1, float y1) {
  return [=](float x, float y) { return std::max({x0 - x, x - x1, y0 - y, y - y1}); };
}

Bitmap WheelDisk() {
  constexpr int kSize = 512;
  constexpr float kR = kSize / 2.0f;
  const Color32 colours[8] = {{246, 196, 66, 255}, {96, 180, 240, 255}, {240, 120, 80, 255}, {140, 210, 110, 255},
                              {236, 84, 120, 255}, {170, 120, 230, 255}, {250, 160, 60, 255}, {80, 200, 190, 255}};
  Bitmap b(kSize, kSize);
  // This disk stays visible as a 12 pixel rim and as the lines between the slices.
  Fill(b, {255, 240, 200, 255}, Circle(kR, kR, kR - 2));
  // Slice i is centred on i * 45 degrees, counted from straight up, clockwise in the picture.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = float(x) + 0.5f - kR, dy = kR - (float(y) + 0.5f);
      const float r = std::hypot(dx, dy);
      if (r > kR - 14) continue;
      float angle = std::atan2(dx, dy) * 180.0f / std::numbers::pi_v<float>;  // 0 up, clockwise
      // The half slice of 22.5 centres slice 0 on straight up, and 360 keeps the sum positive,
      // since atan2 goes below zero. At 30 degrees the sum is 412.5, which wraps to 52.5 and falls
      // in slice 1.
      angle = std::fmod(angle + 360 + 22.5f, 360.0f);
      const int slice = int(angle / 45) % 8;
      // Distance in pixels to the nearer slice border: degrees times radius times pi / 180. The
      // slice is held back 1.5 pixels on each side, which leaves a line about 3 pixels wide.
      const float edge = std::min(std::fmod(angle, 45.0f), 45 - std::fmod(angle, 45.0f)) * r * 0.01745f;
      Blend(b, x, y, colours[slice], Cover(std::max(r - (kR - 14), 1.5f - edge)));
    }
  Fill(b, {255, 255, 255, 255}, Circle(kR, kR, 40));
  Fill(b, {200, 60, 90, 255}, Circle(kR, kR, 28));
  return b;
}

Bitmap Pointer() {
  Bitmap b(96, 128);
  Fill(b, {220, 40, 70, 255}, [](float x, float y) {
    // A downward triangle with a round head.
    const float tri = std::max({std::abs(x - 48) - (128 - y) * 0.32f, y - 124, 20 - y});
    return std::min(tri, std::hypot(x - 48, y - 34) - 32);
  });
  Fill(b, {255, 255, 255, 255}, Circle(48, 34, 12));
  return b;
}

Bitmap GiftBox() {
  Bitmap b(256, 256);
  Fill(b, {214, 60, 98, 255}, Box(28, 96, 228, 236));
  Fill(b, {236, 84, 120, 255}, Box(16, 70, 240, 112));
  Fill(b, {255, 214, 90, 255}, Box(112, 70, 144, 236));
  // Two bow loops either side of x 128; the 0.8 stretches them sideways, to a half width of 32.5
  // against 26 in height. The next call paints their holes in the box colour.
  Fill(b, {255, 214, 90, 255}, [](float x, float y) {
    return std::min(std::hypot((x - 92) * 0.8f, y - 52) - 26, std::hypot((x - 164) * 0.8f, y - 52) - 26);
  });
  Fill(b, {214, 60, 98, 255}, [](float x, float y) {
    return std::min(std::hypot((x - 94) * 0.8f, y - 54) - 12, std::hypot((x - 162) * 0.8f, y - 54) - 12);
  });
  return b;
}

Bitmap Backdrop() { return Bitmap(4, 4, {255, 255, 255, 170}); }

// Wraps the index into 0 to 7, so -1 gives avatar 7. Skin and hair repeat after four: avatars 1
// and 5 differ only in their ring and body colours.
Bitmap Avatar(int index) {
  const Color32 rings[kAvatarCount] = {{96, 180, 240, 255}, {240, 120, 80, 255}, {140, 210, 110, 255},
                                       {170, 120, 230, 255}, {246, 196, 66, 255}, {236, 84, 120, 255},
                                       {80, 200, 190, 255},  {120, 130, 150, 255}};
  const Color32 skins[4] = {{255, 222, 190, 255}, {236, 190, 150, 255}, {200, 150, 110, 255}, {150, 105, 75, 255}};
  const Color32 hair[4] = {{60, 40, 30, 255}, {200, 120, 40, 255}, {30, 30, 40, 255}, {240, 200, 90, 255}};
  const int i = ((index % kAvatarCount) + kAvatarCount) % kAvatarCount;
  Bitmap b(256, 256);
  Fill(b, rings[i], Circle(128, 128, 126));
  Fill(b, {255, 255, 255, 255}, Circle(128, 128, 112));
  const Color32 h = hair[i % 4];
  // Hair: a cap, longer for every other avatar.
  Fill(b, h, [=](float x, float y) {
    const float cap = std::hypot(x - 128, (y - 118) * 1.05f) - 74;
    return i % 2 ? std::min(cap, Box(60, 110, 196, 200)(x, y)) : cap;
  });
  Fill(b, skins[i % 4], [](float x, float y) { return std::hypot((x - 128) * 1.08f, y - 138) - 58; });
  Fill(b, {40, 30, 40, 255}, Circle(106, 132, 8));
  Fill(b, {40, 30, 40, 255}, Circle(150, 132, 8));
  Fill(b, {200, 70, 80, 255}, [](float x, float y) {
    // A ring of radius 16 to 24 cut to the part below y 156, which leaves the smile.
    return std::max(std::abs(std::hypot(x - 128, y - 150) - 20) - 4, 156 - y);
  });
  // A body below the face.
  Fill(b, rings[(i + 3) % kAvatarCount], [](float x, float y) {
    // The larger distance cuts the body to a circle of radius 111, just inside the 112 of the
    // white disk.
    return std::max(std::hypot((x - 128) * 0.8f, y - 250) - 70, std::hypot(x - 128, y - 128) - 111);
  });
  return b;
}

struct Size {
  int width = 0, height = 0;
};

// The picture's size, known before it is painted; 0 x 0 for an unknown name.
Size SizeOf(std::string_view name) {
  if (name == "wheel_disk") return {512, 512};
  if (name == "wheel_pointer") return {96, 128};
  if (name == "gift_box") return {256, 256};
  if (name == "backdrop") return {4, 4};
  if (name.starts_with("avatar_")) {
    const std::string digits(name.substr(7));
    if (!digits.empty() && digits.size() < 3 && std::all_of(digits.begin(), digits.end(), ::isdigit) &&
        std::stoi(digits) < kAvatarCount)
      return {256, 256};
  }
  return {};
}

// Expects a name SizeOf has accepted: whatever isn't one of the first four is read as an avatar
// number. Each bitmap must have the size SizeOf reports for it.
Bitmap Make(const std::string& name) {
  if (name == "wheel_disk") return WheelDisk();
  if (name == "wheel_pointer") return Pointer();
  if (name == "gift_box") return GiftBox();
  if (name == "backdrop") return Backdrop();
  return Avatar(std::stoi(name.substr(7)));
}

}  // namespace

engine::Sprite ShopArt(std::string_view name) {
  static std::map<std::string, engine::Sprite, std::less<>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  // Painted on a worker: the home shows few of these, and none before its cover lifts.
  const Size size = SizeOf(name);
  engine::Sprite sprite;
  // An unknown name has width 0 and keeps the empty sprite, which is cached as well. The lambda
  // copies the name because the view may not outlive this call.
  if (size.width > 0)
    sprite = engine::Sprite::Of(engine::PaintLater(size.width, size.height, [n = std::string(name)] { return Make(n); }));
  cache.emplace(std::string(name), sprite);
  return sprite;
}

std::vector<engine::Sprite> AvatarPictures() {
  std::vector<engine::Sprite> out;
  for (int i = 0; i < kAvatarCount; ++i) out.push_back(ShopArt("avatar_" + std::to_string(i)));
  return out;
}

}  // namespace home
