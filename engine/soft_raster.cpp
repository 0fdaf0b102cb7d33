#include "engine/soft_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/render_device.h"

namespace engine {

namespace {

// Pixels are R,G,B,A bytes: as a little-endian word, 0xAABBGGRR.
constexpr uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }

// (x * k + 127) / 255 for bytes, without a division.
inline uint32_t Mul255(uint32_t x, uint32_t k) {
  const uint32_t t = x * k + 128;
  return (t + (t >> 8)) >> 8;
}

// All four channels of a premultiplied pixel scaled by k (0..256).
inline uint32_t Scale(uint32_t p, uint32_t k) {
  const uint32_t rb = ((p & 0x00FF00FFu) * k >> 8) & 0x00FF00FFu;
  const uint32_t ga = (((p >> 8) & 0x00FF00FFu) * k) & 0xFF00FF00u;
  return rb | ga;
}

// Premultiplied source over destination.
inline uint32_t Over(uint32_t src, uint32_t dst) {
  const uint32_t a = src >> 24;
  if (a == 255) return src;
  if (a == 0) return dst;
  return src + Scale(dst, 256 - (a + (a >> 7)));
}

inline uint32_t Add(uint32_t src, uint32_t dst) {
  uint32_t out = 0;
  for (int s = 0; s < 32; s += 8) out |= std::min<uint32_t>(255, ((src >> s) & 255) + ((dst >> s) & 255)) << s;
  return out;
}

// Texel times a straight-alpha colour, staying premultiplied.
struct Tint {
  uint32_t r, g, b, a;  // 0..255; r, g, b already times a
  bool white;
  explicit Tint(Color32 c)
      : r(Mul255(c.r, c.a)), g(Mul255(c.g, c.a)), b(Mul255(c.b, c.a)), a(c.a),
        white(c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255) {}
  [[nodiscard]] uint32_t Apply(uint32_t t) const {
    if (white) return t;
    // Mul255 on two channels at a time: each product, rounded, fits its 16-bit lane.
    uint32_t rb = ((t & 255) * r) | (((t >> 16) & 255) * b) << 16;
    uint32_t ga = (((t >> 8) & 255) * g) | ((t >> 24) * a) << 16;
    rb += 0x00800080u;
    ga += 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    ga = ((ga + ((ga >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    return rb | ga << 8;
  }
  [[nodiscard]] uint32_t Solid() const { return Pack(r, g, b, a); }
};

// Four pixels at a time, as 16-bit lanes of two channels each: the same
// sums as the one-pixel forms above, so the frame comes out byte for byte
// the same whichever way a pixel went.
#if defined(__GNUC__)
using U32x4 = uint32_t __attribute__((vector_size(16)));
using U16x8 = uint16_t __attribute__((vector_size(16)));

inline U32x4 Load4(const uint32_t* p) {
  U32x4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void Store4(uint32_t* p, U32x4 v) { std::memcpy(p, &v, sizeof v); }

// Scale of each pixel by its k (0..256), given in both halves of its lane.
inline U32x4 Scale4(U32x4 p, U16x8 k) {
  const U16x8 q = (U16x8)p;
  return (U32x4)(((q & 0xFF) * k >> 8) | ((q >> 8) * k & 0xFF00));
}

// What Over keeps of the pixel under, per pixel, in both halves of its lane.
inline U16x8 Keep4(U32x4 src) {
  const U32x4 a = src >> 24;
  const U32x4 k = 256 - (a + (a >> 7));
  return (U16x8)(k | k << 16);
}

// Premultiplied texels keep every channel at or under their alpha, so a
// clear one is all zero: Over needs no test for either end.
inline U32x4 Over4(U32x4 src, U32x4 dst) { return src + Scale4(dst, Keep4(src)); }

struct Tint4 {
  U16x8 rb, ga;  // the tint's factors for the two lanes of a pixel
  explicit Tint4(const Tint& t) {
    for (int i = 0; i < 8; i += 2) {
      rb[i] = uint16_t(t.r), rb[i + 1] = uint16_t(t.b);
      ga[i] = uint16_t(t.g), ga[i + 1] = uint16_t(t.a);
    }
  }
  [[nodiscard]] U32x4 Apply(U32x4 t) const {
    const U16x8 q = (U16x8)t;
    U16x8 x = (q & 0xFF) * rb + 0x80, y = (q >> 8) * ga + 0x80;
    x = (x + (x >> 8)) >> 8;
    y = (y + (y >> 8)) >> 8;
    return (U32x4)(x | y << 8);
  }
};
#endif

// row[i] = s + Scale(under[i], keep) for [0, n): a plain fill over
// `under`, which may be `row` itself; an opaque one (keep 0) is a copy of s.
inline void FillOverRow(uint32_t* row, const uint32_t* under, int n, uint32_t s, uint32_t keep) {
  if (keep == 0) {
    std::fill_n(row, std::max(0, n), s);
    return;
  }
  int i = 0;
#if defined(__GNUC__)
  const U16x8 k = U16x8{} + uint16_t(keep);
  const U32x4 s4 = U32x4{} + s;
  for (; i + 4 <= n; i += 4) Store4(row + i, s4 + Scale4(Load4(under + i), k));
#endif
  for (; i < n; ++i) row[i] = s + Scale(under[i], keep);
}

}  // namespace

namespace {

// The texels of `box` in `top` from straight-alpha bytes (rows of the
// loaded width); false when one is not fully opaque.
bool Premultiply(const uint8_t* rgba, SoftTexture::Level& top, const PixelBox& box) {
  bool opaque = true;
  for (int y = box.y0; y < box.y1; ++y) {
    for (size_t i = size_t(y) * top.width + box.x0; i < size_t(y) * top.width + box.x1; ++i) {
      const uint8_t* p = rgba + i * 4;
      const uint32_t a = p[3];
      // Most texels are fully opaque or fully clear; neither needs the multiply.
      if (a == 255) top.pixels[i] = Pack(p[0], p[1], p[2], 255);
      else if (a == 0) top.pixels[i] = 0;
      else top.pixels[i] = Pack(Mul255(p[0], a), Mul255(p[1], a), Mul255(p[2], a), a);
      opaque = opaque && a == 255;
    }
  }
  return opaque;
}

// The texels of `box` in `half`, each the rounded mean of two by two of `src`.
void Reduce(const SoftTexture::Level& src, SoftTexture::Level& half, const PixelBox& box) {
  // Two channels at a time: four bytes summed fit in each 16-bit lane.
  constexpr uint32_t kLanes = 0x00FF00FFu, kRound = 0x00020002u;
  for (int y = box.y0; y < box.y1; ++y) {
    const uint32_t* r0 = &src.pixels[size_t(std::min(src.height - 1, y * 2)) * src.width];
    const uint32_t* r1 = &src.pixels[size_t(std::min(src.height - 1, y * 2 + 1)) * src.width];
    uint32_t* out = &half.pixels[size_t(y) * half.width];
    for (int x = box.x0; x < box.x1; ++x) {
      const int sx0 = std::min(src.width - 1, x * 2), sx1 = std::min(src.width - 1, x * 2 + 1);
      const uint32_t p = r0[sx0], q = r0[sx1], r = r1[sx0], s = r1[sx1];
      const uint32_t rb = (p & kLanes) + (q & kLanes) + (r & kLanes) + (s & kLanes) + kRound;
      const uint32_t ga = ((p >> 8) & kLanes) + ((q >> 8) & kLanes) + ((r >> 8) & kLanes) + ((s >> 8) & kLanes) + kRound;
      out[x] = ((rb >> 2) & kLanes) | (((ga >> 2) & kLanes) << 8);
    }
  }
}

// The runs of opaque white of rows [y0, y1) of `level`.
void FindWhite(SoftTexture::Level& level, int y0, int y1) {
  constexpr uint32_t kWhite = 0xFFFFFFFFu;
  if (level.width > 0xFFFF) return;  // too wide to note: drawn texel by texel
  for (int y = y0; y < y1; ++y) {
    const uint32_t* row = &level.pixels[size_t(y) * level.width];
    SoftTexture::Level::Run best;
    for (int x = 0; x < level.width;) {
      if (row[x] != kWhite) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < level.width && row[x] == kWhite) ++x;
      if (x - start > best.x1 - best.x0) best = {uint16_t(start), uint16_t(x)};
    }
    level.white[size_t(y)] = best;
  }
}

}  // namespace

void SoftTexture::Load(const uint8_t* rgba, int width, int height) {
  int count = 1;
  for (int w = width, h = height; w > 1 || h > 1; w = std::max(1, w / 2), h = std::max(1, h / 2)) ++count;
  // Re-uploads of a same-sized bitmap keep their storage.
  levels.resize(size_t(count));
  for (size_t l = 0; l < levels.size(); ++l) {
    Level& level = levels[l];
    level.width = l == 0 ? width : std::max(1, levels[l - 1].width / 2);
    level.height = l == 0 ? height : std::max(1, levels[l - 1].height / 2);
    level.pixels.resize(size_t(level.width) * level.height);
    level.white.assign(size_t(level.height), {});
  }
  levels.front().opaque = true;
  UpdateBox(rgba, {0, 0, width, height});
}

void SoftTexture::UpdateBox(const uint8_t* rgba, PixelBox box) {
  if (levels.empty()) return;
  Level& top = levels.front();
  box = box.Intersect({0, 0, top.width, top.height});
  if (box.Empty()) return;
  // Stays false once a see-through texel was loaded, even if later ones cover it: safe, only slower.
  top.opaque = Premultiply(rgba, top, box) && top.opaque;
  FindWhite(top, box.y0, box.y1);
  for (size_t l = 1; l < levels.size(); ++l) {
    // Each smaller texel is the mean of two by two: the box halves, rounded outwards.
    box = PixelBox{box.x0 / 2, box.y0 / 2, (box.x1 + 1) / 2, (box.y1 + 1) / 2}.Intersect(
        {0, 0, levels[l].width, levels[l].height});
    levels[l].opaque = levels[l - 1].opaque;
    if (box.Empty()) continue;
    Reduce(levels[l - 1], levels[l], box);
    FindWhite(levels[l], box.y0, box.y1);
  }
}

bool SoftTexture::Extend(int width, int height) {
  auto squarePow2 = [](int w, int h) { return w == h && w > 0 && (w & (w - 1)) == 0; };
  if (levels.empty() || !squarePow2(width, height) || !squarePow2(levels[0].width, levels[0].height) ||
      width < levels[0].width)
    return false;
  // Each smaller copy of a square power of two is the same halving, so the
  // old copies are the new ones' top-left corners as they stand.
  std::vector<Level> old = std::move(levels);
  levels.clear();
  for (int size = width; size >= 1; size /= 2) {
    const size_t l = levels.size();
    Level& level = levels.emplace_back();
    level.width = level.height = size;
    level.pixels.assign(size_t(size) * size, 0);
    level.white.assign(size_t(size), {});
    if (l < old.size()) {
      const Level& from = old[l];
      for (int y = 0; y < from.height; ++y)
        std::copy_n(&from.pixels[size_t(y) * from.width], from.width, &level.pixels[size_t(y) * size]);
      std::copy(from.white.begin(), from.white.end(), level.white.begin());
    } else {
      Reduce(levels[l - 1], level, {0, 0, size, size});
      FindWhite(level, 0, size);
    }
  }
  return true;
}

SoftRaster::SoftRaster(int width, int height) : width_(0), height_(0) { Resize(width, height); }

void SoftRaster::Resize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  pixels_.assign(size_t(width_) * height_, Pack(kBlank.r, kBlank.g, kBlank.b, kBlank.a));
  SetLimit(nullptr);
}

Color32 SoftRaster::FillOver(Color32 color, Color32 under) {
  const uint32_t s = Tint(color).Solid();
  const uint32_t p = (s >> 24) == 255 ? s : Over(s, Pack(under.r, under.g, under.b, under.a));
  return {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), uint8_t(p >> 24)};
}

void SoftRaster::Clear(Color32 c) {
  const uint32_t p = Pack(c.r, c.g, c.b, c.a);
  for (int y = limit_.y0; y < limit_.y1; ++y)
    std::fill_n(&pixels_[size_t(y) * width_ + limit_.x0], limit_.x1 - limit_.x0, p);
  SetClip(nullptr);
}

void SoftRaster::CopyFrom(const SoftRaster& other, const PixelBox& box) {
  if (other.width_ != width_ || other.height_ != height_) return;
  const PixelBox b = box.Intersect({0, 0, width_, height_});
  for (int y = b.y0; y < b.y1; ++y)
    std::memcpy(&pixels_[size_t(y) * width_ + b.x0], &other.pixels_[size_t(y) * width_ + b.x0], size_t(b.x1 - b.x0) * 4);
}

void SoftRaster::FillOverFrom(const SoftRaster& other, const PixelBox& box, Color32 color) {
  if (other.width_ != width_ || other.height_ != height_) return;
  const PixelBox b = box.Intersect({0, 0, width_, height_});
  const uint32_t s = Tint(color).Solid(), a = s >> 24;
  const uint32_t keep = 256 - (a + (a >> 7));
  for (int y = b.y0; y < b.y1; ++y)
    FillOverRow(&pixels_[size_t(y) * width_ + b.x0], &other.pixels_[size_t(y) * width_ + b.x0], b.x1 - b.x0, s, keep);
}

void SoftRaster::SwapPixels(SoftRaster& other) {
  if (other.width_ == width_ && other.height_ == height_) pixels_.swap(other.pixels_);
}

void SoftRaster::SetLimit(const PixelBox* box) {
  limit_ = {0, 0, width_, height_};
  if (box) {
    limit_.x0 = std::clamp(box->x0, 0, width_);
    limit_.y0 = std::clamp(box->y0, 0, height_);
    limit_.x1 = std::clamp(box->x1, limit_.x0, width_);
    limit_.y1 = std::clamp(box->y1, limit_.y0, height_);
  }
  SetClip(nullptr);
}

void SoftRaster::SetClip(const Rect* r) {
  if (!r) {
    clipX0_ = limit_.x0;
    clipY0_ = limit_.y0;
    clipX1_ = limit_.x1;
    clipY1_ = limit_.y1;
    return;
  }
  clipX0_ = std::clamp(int(std::lround(r->x)), limit_.x0, limit_.x1);
  clipY0_ = std::clamp(int(std::lround(r->y)), limit_.y0, limit_.y1);
  clipX1_ = std::clamp(int(std::lround(r->x + r->width)), clipX0_, limit_.x1);
  clipY1_ = std::clamp(int(std::lround(r->y + r->height)), clipY0_, limit_.y1);
}

void SoftRaster::DrawRect(const SoftTexture* texture, const Rect& uv, const Rect& px, Color32 color) {
  if (color.a == 0 || px.width <= 0 || px.height <= 0) return;
  // Pixels whose centres fall inside the rectangle.
  const int x0 = std::max(clipX0_, int(std::ceil(px.x - 0.5f))), x1 = std::min(clipX1_, int(std::ceil(px.x + px.width - 0.5f)));
  const int y0 = std::max(clipY0_, int(std::ceil(px.y - 0.5f))), y1 = std::min(clipY1_, int(std::ceil(px.y + px.height - 0.5f)));
  if (x0 >= x1 || y0 >= y1) return;
  const Tint tint(color);
  if (!texture || texture->levels.empty()) {
    const uint32_t s = tint.Solid(), a = s >> 24;
    const uint32_t keep = 256 - (a + (a >> 7));  // what Over keeps of the pixel under
    for (int y = y0; y < y1; ++y) {
      uint32_t* row = &pixels_[size_t(y) * width_ + x0];
      FillOverRow(row, row, x1 - x0, s, keep);
    }
    return;
  }
  // The smallest copy that still has a texel for every pixel.
  const auto& top = texture->levels.front();
  const float texW = std::fabs(uv.width) * top.width, texH = std::fabs(uv.height) * top.height;
  size_t level = 0;
  while (level + 1 < texture->levels.size() && texW / float(1 << (level + 1)) >= px.width &&
         texH / float(1 << (level + 1)) >= px.height)
    ++level;
  const auto& L = texture->levels[level];
  // Texel coordinates in 16.16 fixed point, stepping per pixel.
  const float su = uv.width * L.width / px.width, sv = uv.height * L.height / px.height;
  // Stepped from the rectangle's own first pixel, not the clipped one, so a
  // pixel samples the same texel however much of the rectangle is drawn.
  const int fx = int(std::ceil(px.x - 0.5f)), fy = int(std::ceil(px.y - 0.5f));
  const float u0 = uv.x * L.width + (fx + 0.5f - px.x) * su, v0 = uv.y * L.height + (fy + 0.5f - px.y) * sv;
  const int64_t du = int64_t(su * 65536), dv = int64_t(sv * 65536);
  // The texel column of each pixel column is the same on every row: find it once.
  const int n = x1 - x0;
  columns_.resize(size_t(n));
  int64_t u = int64_t(u0 * 65536) + int64_t(x0 - fx) * du;
  for (int i = 0; i < n; ++i, u += du) columns_[size_t(i)] = std::clamp(int(u >> 16), 0, L.width - 1);
  const int* cols = columns_.data();
  // Unscaled and unclamped: each row is one run of consecutive texels.
  const bool run = n > 0 && cols[n - 1] - cols[0] == n - 1 && du == 65536;
  int64_t v = int64_t(v0 * 65536) + int64_t(y0 - fy) * dv;
  const bool add = texture->additive;
  if (!add && tint.white && L.opaque) {
    int lastTy = -1;
    for (int y = y0; y < y1; ++y, v += dv) {
      const int ty = std::clamp(int(v >> 16), 0, L.height - 1);
      uint32_t* row = &pixels_[size_t(y) * width_ + x0];
      // A magnified picture repeats its rows: copy the one just drawn.
      if (ty == lastTy) {
        std::memcpy(row, row - width_, size_t(n) * 4);
        continue;
      }
      lastTy = ty;
      const uint32_t* src = &L.pixels[size_t(ty) * L.width];
      if (run) std::memcpy(row, src + cols[0], size_t(n) * 4);
      else for (int i = 0; i < n; ++i) row[i] = src[cols[i]];
    }
    return;
  }
  const bool rising = n < 2 || cols[n - 1] >= cols[0];
  // Pixels that take an opaque white texel get the tint itself: one fill.
  const uint32_t fill = tint.Solid(), fillAlpha = fill >> 24, keep = 256 - (fillAlpha + (fillAlpha >> 7));
#if defined(__GNUC__)
  const Tint4 tint4(tint);
#endif
  auto rows = [&](auto white, auto additive) {
    int lastTy = -1, i0 = 0, i1 = 0;  // the pixels [i0, i1) of the row take white texels
    for (int y = y0; y < y1; ++y, v += dv) {
      const int ty = std::clamp(int(v >> 16), 0, L.height - 1);
      const uint32_t* src = &L.pixels[size_t(ty) * L.width];
      uint32_t* row = &pixels_[size_t(y) * width_ + x0];
      if constexpr (!decltype(additive)::value) {
        if (ty != lastTy) {
          // The texel columns run one way, so the white ones are one stretch of the row.
          const SoftTexture::Level::Run run = L.white.empty() ? SoftTexture::Level::Run{} : L.white[size_t(ty)];
          const int x0w = run.x0, x1w = run.x1;
          auto first = [&](auto before) { return int(std::partition_point(cols, cols + n, before) - cols); };
          if (x1w <= x0w) {
            i0 = i1 = n;
          } else if (rising) {
            i0 = first([&](int c) { return c < x0w; });
            i1 = first([&](int c) { return c < x1w; });
          } else {
            i0 = first([&](int c) { return c >= x1w; });
            i1 = first([&](int c) { return c >= x0w; });
          }
          lastTy = ty;
        }
      }
      auto texels = [&](int from, int to) {
        int i = from;
#if defined(__GNUC__)
        if constexpr (!decltype(additive)::value) {
          for (; i + 4 <= to; i += 4) {
            U32x4 t{src[cols[i]], src[cols[i + 1]], src[cols[i + 2]], src[cols[i + 3]]};
            if constexpr (!decltype(white)::value) t = tint4.Apply(t);
            Store4(row + i, Over4(t, Load4(row + i)));
          }
        }
#endif
        for (; i < to; ++i) {
          uint32_t t = src[cols[i]];
          if constexpr (!decltype(white)::value) t = tint.Apply(t);
          if constexpr (decltype(additive)::value) row[i] = Add(t, row[i]);
          else row[i] = Over(t, row[i]);
        }
      };
      texels(0, i0);
      FillOverRow(row + i0, row + i0, i1 - i0, fill, keep);
      texels(i1, n);
    }
  };
  // One loop per case, so the common untinted blend runs without tests per pixel.
  using Yes = std::true_type;
  using No = std::false_type;
  if (add) tint.white ? rows(Yes{}, Yes{}) : rows(No{}, Yes{});
  else tint.white ? rows(Yes{}, No{}) : rows(No{}, No{});
}

void SoftRaster::DrawTriangles(const SoftTexture* texture, std::span<const Vertex> v, std::span<const int> idx) {
  if (idx.empty()) {
    for (size_t i = 0; i + 2 < v.size(); i += 3) Triangle(texture, v[i], v[i + 1], v[i + 2]);
    return;
  }
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const auto n = v.size();
    if (size_t(idx[i]) < n && size_t(idx[i + 1]) < n && size_t(idx[i + 2]) < n)
      Triangle(texture, v[size_t(idx[i])], v[size_t(idx[i + 1])], v[size_t(idx[i + 2])]);
  }
}

void SoftRaster::Triangle(const SoftTexture* texture, const Vertex& a, const Vertex& b, const Vertex& c) {
  const float area = (b.position.x - a.position.x) * (c.position.y - a.position.y) -
                     (c.position.x - a.position.x) * (b.position.y - a.position.y);
  if (std::fabs(area) < 1e-6f) return;
  const float minX = std::min({a.position.x, b.position.x, c.position.x}), maxX = std::max({a.position.x, b.position.x, c.position.x});
  const float minY = std::min({a.position.y, b.position.y, c.position.y}), maxY = std::max({a.position.y, b.position.y, c.position.y});
  const int x0 = std::max(clipX0_, int(std::floor(minX))), x1 = std::min(clipX1_, int(std::ceil(maxX)));
  const int y0 = std::max(clipY0_, int(std::floor(minY))), y1 = std::min(clipY1_, int(std::ceil(maxY)));
  if (x0 >= x1 || y0 >= y1) return;
  const SoftTexture::Level* L = texture && !texture->levels.empty() ? &texture->levels.front() : nullptr;
  if (L) {
    // Pick the copy whose texels match the triangle's size on screen.
    const float texArea = std::fabs(((b.uv.x - a.uv.x) * (c.uv.y - a.uv.y) - (c.uv.x - a.uv.x) * (b.uv.y - a.uv.y)) *
                                    float(L->width) * float(L->height));
    size_t level = 0;
    while (level + 1 < texture->levels.size() && texArea / float(1 << (2 * (level + 1))) >= std::fabs(area)) ++level;
    L = &texture->levels[level];
  }
  const bool add = texture && texture->additive;
  const float inv = 1 / area;
  const bool flat = a.color == b.color && b.color == c.color;
  const Tint flatTint(a.color);
  for (int y = y0; y < y1; ++y) {
    uint32_t* row = &pixels_[size_t(y) * width_];
    const float py = y + 0.5f;
    for (int x = x0; x < x1; ++x) {
      const float pxf = x + 0.5f;
      // Barycentric weights; a pixel centre exactly on an edge counts as inside.
      const float w0 = ((b.position.x - pxf) * (c.position.y - py) - (c.position.x - pxf) * (b.position.y - py)) * inv;
      const float w1 = ((c.position.x - pxf) * (a.position.y - py) - (a.position.x - pxf) * (c.position.y - py)) * inv;
      const float w2 = 1 - w0 - w1;
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      uint32_t t;
      if (L) {
        const float u = w0 * a.uv.x + w1 * b.uv.x + w2 * c.uv.x, vv = w0 * a.uv.y + w1 * b.uv.y + w2 * c.uv.y;
        const int tx = std::clamp(int(u * L->width), 0, L->width - 1), ty = std::clamp(int(vv * L->height), 0, L->height - 1);
        t = L->pixels[size_t(ty) * L->width + tx];
      } else {
        t = 0xFFFFFFFFu;
      }
      if (flat) {
        t = flatTint.Apply(t);
      } else {
        auto mix = [&](uint8_t p, uint8_t q, uint8_t r) { return uint8_t(std::clamp(w0 * p + w1 * q + w2 * r + 0.5f, 0.0f, 255.0f)); };
        t = Tint(Color32{mix(a.color.r, b.color.r, c.color.r), mix(a.color.g, b.color.g, c.color.g),
                         mix(a.color.b, b.color.b, c.color.b), mix(a.color.a, b.color.a, c.color.a)})
                .Apply(t);
      }
      row[x] = add ? Add(t, row[x]) : Over(t, row[x]);
    }
  }
}

Bitmap SoftRaster::ToBitmap() const {
  Bitmap out(width_, height_);
  std::memcpy(out.rgba.data(), pixels_.data(), pixels_.size() * 4);
  return out;
}

}  // namespace engine
