/*
 * Plain value types for points, colours and boxes, most of them usable in constant expressions.
 * They neither clamp nor check their input. Rect and PixelBox follow different rules: a Rect
 * starts at its lower-left corner and includes its edges, while a PixelBox is half-open with y
 * down, so going from one to the other takes a conversion.
 */
#pragma once
// Small value types shared by every part of the engine.
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  // Exact comparison with no tolerance, so results of different sums may differ by a rounding step
  // and be unequal.
  constexpr bool operator==(const Vec2&) const = default;
  [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
  [[nodiscard]] static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  // From (0, 0) to (10, 20), t 0.25 gives (2.5, 5). A t outside 0..1 runs past the ends.
  [[nodiscard]] static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: a 2D point is a 3D point at z 0
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  [[nodiscard]] constexpr Vec2 xy() const { return {x, y}; }
  [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
  [[nodiscard]] static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  [[nodiscard]] static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  [[nodiscard]] static constexpr Vec3 One() { return {1, 1, 1}; }
};

// Linear colour with components from 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  [[nodiscard]] static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// 8-bit colour, as pictures store it.
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color32&) const = default;
  // Dividing by 255 makes both ends exact: 0 gives 0 and 255 gives 1, while 51 gives about 0.2.
  [[nodiscard]] constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // lower-left corner and size
  // Edges count as inside, so a point on a border shared by two rects is in both.
  [[nodiscard]] constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  [[nodiscard]] constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
};

// A box of whole pixels, half-open: [x0, x1) by [y0, y1), y down.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Reversed corners count as empty too; Intersect relies on this for boxes that do not meet.
  [[nodiscard]] constexpr bool Empty() const { return x0 >= x1 || y0 >= y1; }
  // The test for empty comes first because two reversed sides, say -2 and -3, would multiply to an
  // area of 6.
  [[nodiscard]] constexpr int Area() const { return Empty() ? 0 : (x1 - x0) * (y1 - y0); }
  // Boxes that only touch do not overlap: [0, 10) and [10, 20) fail at 10 < 10.
  [[nodiscard]] constexpr bool Overlaps(const PixelBox& o) const {
    return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  // An empty box has no pixel that could lie outside, so it is contained wherever its corners are.
  [[nodiscard]] constexpr bool Contains(const PixelBox& o) const {
    return o.Empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1);
  }
  // The smallest box holding both (an empty box adds nothing).
  [[nodiscard]] constexpr PixelBox Union(const PixelBox& o) const {
    // Without these two returns a default box at the origin would stretch the result to reach (0,
    // 0).
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {x0 < o.x0 ? x0 : o.x0, y0 < o.y0 ? y0 : o.y0, x1 > o.x1 ? x1 : o.x1, y1 > o.y1 ? y1 : o.y1};
  }
  // Boxes that do not meet give reversed corners: [0, 10) and [20, 30) give x0 20 and x1 10. Test
  // the result with Empty before using its sides.
  [[nodiscard]] constexpr PixelBox Intersect(const PixelBox& o) const {
    return {x0 > o.x0 ? x0 : o.x0, y0 > o.y0 ? y0 : o.y0, x1 < o.x1 ? x1 : o.x1, y1 < o.y1 ? y1 : o.y1};
  }
  // Compares corners, so two empty boxes at different places are unequal.
  bool operator==(const PixelBox&) const = default;
};

}  // namespace engine
