/*
 * Turns shapes in canvas units into device pixels and gathers them as triangles that share one
 * texture. A draw call first runs Use, which flushes the batch when the texture changes, and then
 * appends its vertices and indices. Upright quads skip the batch: they flush it and go straight to
 * the device, which keeps the drawing order. Clip changes flush as well, because waiting triangles
 * belong to the old clip. Begin must open a frame, and Flush must end it.
 */
#include "engine/painter.h"

#include <algorithm>
#include <cmath>

#include "engine/later_bitmap.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// Even, so that the centre lies between texels 63 and 64, the two that DrawRoundedRect stretches.
constexpr int kDiscSize = 128;

// A white disc with a soft one-pixel edge; rounded shapes are nine slices of it.
std::shared_ptr<const Bitmap> MakeDisc() {
  auto disc = std::make_shared<Bitmap>(kDiscSize, kDiscSize);
  const float c = kDiscSize / 2.0f;
  for (int y = 0; y < kDiscSize; ++y)
    for (int x = 0; x < kDiscSize; ++x) {
      const float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
      // Coverage falls from 1 at distance 63.5 to 0 at 64.5; a pixel centre at exactly 64 would
      // get 0.5, which is alpha 128.
      const float a = std::clamp(c - d + 0.5f, 0.0f, 1.0f);
      disc->Set(x, y, {255, 255, 255, uint8_t(a * 255 + 0.5f)});
    }
  return disc;
}

// Canvas y runs up and uv y runs down, hence 1 - fy: the bottom edge of `rect` maps to uv.y +
// uv.height. A side of length zero yields fraction 0 instead of a division by zero.
Vec2 UvAt(const Rect& rect, const Rect& uv, Vec2 p) {
  const float fx = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
  const float fy = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
  return {uv.x + fx * uv.width, uv.y + (1 - fy) * uv.height};
}

// Rectangles that do not meet give size 0, never a negative one: x spans 0..10 and 20..30 give x
// 20 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

Painter::Painter(RenderDevice& device, Viewport viewport) : device_(device), viewport_(viewport), disc_(MakeDisc()) {}

void Painter::Begin(Color32 background, Color32 bars) {
  // Whatever was not flushed is dropped, and clips left pushed do not carry over into the new
  // frame.
  vertices_.clear();
  indices_.clear();
  clips_.clear();
  textureSet_ = false;
  const Rect area = viewport_.DeviceArea();
  // Bars only show when the canvas does not cover the whole output.
  if (area.x > 0.5f || area.y > 0.5f) device_.Clear(bars);
  device_.SetClip(nullptr);
  texture_ = nullptr;
  textureSet_ = true;
  device_.DrawRect(nullptr, {0, 0, 1, 1}, area, background);
}

void Painter::Flush() {
  if (!indices_.empty()) device_.DrawTriangles(texture_, vertices_, indices_);
  vertices_.clear();
  indices_.clear();
}

void Painter::Use(const TextureRef& texture) {
  if (texture.bitmap) AwaitPixels(*texture.bitmap);  // a picture still being painted is finished first
  DeviceTexture* t =
      texture.bitmap ? device_.Texture(texture.bitmap, texture.variant, texture.version, texture.edits) : nullptr;
  // A null texture means plain colour, so `textureSet_` is needed to tell that from no choice yet.
  // The Flush below must come before `texture_` changes, as it draws with the old one.
  if (textureSet_ && t == texture_) return;
  Flush();
  texture_ = t;
  textureSet_ = true;
}

void Painter::AddQuad(const Vec2 corners[4], const Rect& uv, Color32 color) {
  Vec2 d[4];
  for (int i = 0; i < 4; ++i) d[i] = viewport_.CanvasToDevice(corners[i]);
  // Upright rectangles go as rectangle copies: far cheaper than triangles in
  // the software renderer, and batched alike by the others.
  constexpr float e = 0.01f;
  // Checks that the four sides are level or plumb to within 0.01 pixel. A quarter turn fails,
  // since its first side then runs vertically, and is drawn as triangles.
  if (std::fabs(d[0].y - d[1].y) < e && std::fabs(d[1].x - d[2].x) < e && std::fabs(d[2].y - d[3].y) < e &&
      std::fabs(d[3].x - d[0].x) < e) {
    const bool mirrorX = d[1].x < d[0].x, mirrorY = d[3].y > d[0].y;  // device y runs down
    const Rect px{std::min(d[0].x, d[1].x), std::min(d[0].y, d[3].y), std::fabs(d[1].x - d[0].x), std::fabs(d[3].y - d[0].y)};
    // A mirrored axis starts at the far edge with a negative extent: x 0.25 and width 0.5 become x
    // 0.75 and width -0.5.
    Rect u = uv;
    if (mirrorX) { u.x += u.width; u.width = -u.width; }
    if (mirrorY) { u.y += u.height; u.height = -u.height; }
    Flush();
    device_.DrawRect(texture_, u, px, color);
    return;
  }
  // Callers run Use before this point; a flush after `base` was taken would leave the indices
  // pointing past the emptied list.
  const int base = int(vertices_.size());
  const Vec2 uvs[4] = {{uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}, {uv.x, uv.y}};
  for (int i = 0; i < 4; ++i) vertices_.push_back({d[i], color, uvs[i]});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void Painter::DrawRect(const TextureRef& texture, Rect rect, const Affine2& toCanvas, Color32 color) {
  // Negative sizes pass this test and come out of AddQuad as mirrored quads.
  if (color.a == 0 || rect.width == 0 || rect.height == 0) return;
  Use(texture);
  const Vec2 corners[4] = {toCanvas.Apply({rect.x, rect.y}), toCanvas.Apply({rect.x + rect.width, rect.y}),
                           toCanvas.Apply({rect.x + rect.width, rect.y + rect.height}),
                           toCanvas.Apply({rect.x, rect.y + rect.height})};
  AddQuad(corners, texture.uv, color);
}

void Painter::DrawFilled(const TextureRef& texture, Rect rect, const Affine2& toCanvas, Color32 color, const FillSpec& fill) {
  const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
  if (amount >= 1) return DrawRect(texture, rect, toCanvas, color);
  if (amount <= 0 || color.a == 0) return;
  if (fill.method == FillMethod::Horizontal || fill.method == FillMethod::Vertical) {
    Rect part = rect;
    Rect uv = texture.uv;
    if (fill.method == FillMethod::Horizontal) {
      // Rectangle and uv shrink by the same fraction, so the picture is uncovered rather than
      // squeezed. With width 100, amount 0.25 and origin 1, the part is 25 wide at x + 75 and, for
      // a full uv, starts at u 0.75.
      part.width = rect.width * amount;
      uv.width = texture.uv.width * amount;
      if (fill.origin == 1) {
        part.x = rect.x + rect.width - part.width;
        uv.x = texture.uv.x + texture.uv.width - uv.width;
      }
    } else {
      part.height = rect.height * amount;
      uv.height = texture.uv.height * amount;
      if (fill.origin == 1) part.y = rect.y + rect.height - part.height;
      else uv.y = texture.uv.y + texture.uv.height - uv.height;  // uv runs top-down
    }
    TextureRef sub = texture;
    sub.uv = uv;
    return DrawRect(sub, part, toCanvas, color);
  }
  // Radial: a fan from the centre to the rectangle's edge, with a point at
  // every corner it passes, so the outline stays exact.
  Use(texture);
  const Vec2 c = rect.Center();
  const float hw = rect.width / 2, hh = rect.height / 2;
  const float startDeg[4] = {-90, 0, 90, 180};
  const float start = startDeg[std::clamp(fill.origin, 0, 3)] * kPi / 180;
  // Canvas y runs up, so positive angles turn counter-clockwise and a clockwise fill takes the
  // minus sign.
  const float sweep = amount * 2 * kPi * (fill.clockwise ? -1 : 1);
  // Holds offsets from the start, counted as positive along the sweep. On a square filled
  // clockwise from the bottom with amount 0.25, the lower-left corner lies at 45 degrees, giving
  // 0, 45 and 90: two triangles.
  std::vector<float> angles{0.0f};
  for (float corner : {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)}) {
    // Offset of the corner from the start, measured in the sweep's direction.
    float off = (corner - start) * (fill.clockwise ? -1 : 1);
    // fmod keeps the sign of its input, so a negative offset is moved up by one turn into 0..2 pi.
    off = std::fmod(off, 2 * kPi);
    if (off < 0) off += 2 * kPi;
    if (off < std::fabs(sweep)) angles.push_back(off);
  }
  angles.push_back(std::fabs(sweep));
  std::sort(angles.begin(), angles.end());
  auto edge = [&](float off) {
    const float a = start + off * (fill.clockwise ? -1 : 1);
    const float dx = std::cos(a), dy = std::sin(a);
    // The ray ends at the nearer side. A direction component close to zero gets 1e30, so the side
    // it runs along cannot win and nothing is divided by zero.
    const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f, std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
    return Vec2{c.x + dx * t, c.y + dy * t};
  };
  const int base = int(vertices_.size());
  vertices_.push_back({viewport_.CanvasToDevice(toCanvas.Apply(c)), color, UvAt(rect, texture.uv, c)});
  for (float off : angles) {
    const Vec2 p = edge(off);
    vertices_.push_back({viewport_.CanvasToDevice(toCanvas.Apply(p)), color, UvAt(rect, texture.uv, p)});
  }
  // The hub is at `base` and point i at base + 1 + i, so each triangle joins the hub to points i -
  // 1 and i.
  for (size_t i = 1; i < angles.size(); ++i) {
    indices_.push_back(base);
    indices_.push_back(base + int(i));
    indices_.push_back(base + int(i) + 1);
  }
}

void Painter::DrawRoundedRect(Rect rect, const Affine2& toCanvas, float radius, Color32 fill, float outlineWidth,
                              Color32 outline) {
  auto shape = [&](Rect r, float rad, Color32 color) {
    if (color.a == 0 || r.width <= 0 || r.height <= 0) return;
    // Limited to half the short side so that opposite corners meet but do not overlap.
    rad = std::clamp(rad, 0.0f, std::min(r.width, r.height) / 2);
    TextureRef disc{disc_};
    Use(disc);
    const float xs[4] = {r.x, r.x + rad, r.x + r.width - rad, r.x + r.width};
    const float ys[4] = {r.y, r.y + rad, r.y + r.height - rad, r.y + r.height};
    // The middle slices take the disc's two centre texels, stretched.
    constexpr float lo = (kDiscSize / 2 - 1) / float(kDiscSize), hi = (kDiscSize / 2 + 1) / float(kDiscSize);
    const float us[4] = {0, lo, hi, 1};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        // Radius 0 leaves just the middle slice; a square with the radius at half its side leaves
        // just the four corners.
        if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
        const Vec2 q[4] = {toCanvas.Apply({xs[i], ys[j]}), toCanvas.Apply({xs[i + 1], ys[j]}),
                           toCanvas.Apply({xs[i + 1], ys[j + 1]}), toCanvas.Apply({xs[i], ys[j + 1]})};
        // The centre is solid: a plain fill is cheaper than sampling the disc.
        if (i == 1 && j == 1) Use({});
        else Use(disc);
        // Rows count upwards while uv runs down, so row 0 takes v from 65/128 to 1, the bottom of
        // the disc.
        AddQuad(q, {us[i], 1 - us[j + 1], us[i + 1] - us[i], us[j + 1] - us[j]}, color);
      }
  };
  if (outlineWidth > 0 && outline.a > 0) {
    shape(rect, radius, outline);
    // The fill is laid over the outline shape, inset by w, and its radius shrinks by w to keep the
    // corners concentric: radius 10 and width 2 give 8. When w reaches half the short side, the
    // inner shape is empty and is skipped.
    const float w = std::min(outlineWidth, std::min(rect.width, rect.height) / 2);
    shape({rect.x + w, rect.y + w, rect.width - 2 * w, rect.height - 2 * w}, radius - w, fill);
  } else {
    shape(rect, radius, fill);
  }
}

void Painter::DrawQuad(const TextureRef& texture, const Vec2 corners[4], Color32 color) {
  if (color.a == 0) return;
  Use(texture);
  AddQuad(corners, texture.uv, color);
}

void Painter::DrawTriangles(const TextureRef& texture, std::span<const Vertex> canvasVertices, std::span<const int> indices) {
  if (canvasVertices.empty()) return;
  Use(texture);
  const int base = int(vertices_.size());
  for (const Vertex& v : canvasVertices) vertices_.push_back({viewport_.CanvasToDevice(v.position), v.color, v.uv});
  // The caller's indices count from its own first vertex: with 4 vertices already batched, index 2
  // becomes 6.
  for (int i : indices) indices_.push_back(base + i);
}

void Painter::PushClip(Rect canvasRect) {
  // The upper-left and lower-right canvas corners are used because device y runs down, which makes
  // `a` the minimum and `b` the maximum.
  const Vec2 a = viewport_.CanvasToDevice({canvasRect.x, canvasRect.y + canvasRect.height});
  const Vec2 b = viewport_.CanvasToDevice({canvasRect.x + canvasRect.width, canvasRect.y});
  Rect px{a.x, a.y, b.x - a.x, b.y - a.y};
  if (!clips_.empty()) px = Intersect(px, clips_.back());
  // Stored already cut by the enclosing clip, so PopClip can restore the outer one by dropping the
  // last entry.
  clips_.push_back(px);
  ApplyClip();
}

void Painter::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

void Painter::ApplyClip() {
  Flush();
  device_.SetClip(clips_.empty() ? nullptr : &clips_.back());
}

}  // namespace engine
