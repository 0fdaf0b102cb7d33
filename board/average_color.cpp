#include "board/average_color.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace board {
namespace {

struct Hsv {
  float h = 0, s = 0, v = 0;  // h from 0 to 1
};

Hsv ToHsv(const engine::Color& c) {
  const float max = std::max({c.r, c.g, c.b});
  const float min = std::min({c.r, c.g, c.b});
  const float delta = max - min;
  Hsv out;
  out.v = max;
  out.s = max > 0 ? delta / max : 0;
  if (delta <= 0) return out;
  float h;
  if (max == c.r) {
    h = (c.g - c.b) / delta;
  } else if (max == c.g) {
    h = 2 + (c.b - c.r) / delta;
  } else {
    h = 4 + (c.r - c.g) / delta;
  }
  h /= 6;
  out.h = h < 0 ? h + 1 : h;
  return out;
}

engine::Color FromHsv(const Hsv& c) {
  const float h6 = (c.h - std::floor(c.h)) * 6;
  const int sector = std::min(int(h6), 5);
  const float f = h6 - float(sector);
  const float p = c.v * (1 - c.s);
  const float q = c.v * (1 - c.s * f);
  const float t = c.v * (1 - c.s * (1 - f));
  switch (sector) {
    case 0: return {c.v, t, p, 1};
    case 1: return {q, c.v, p, 1};
    case 2: return {p, c.v, t, 1};
    case 3: return {p, q, c.v, 1};
    case 4: return {t, p, c.v, 1};
    default: return {c.v, p, q, 1};
  }
}

struct Bucket {
  engine::Color sum{0, 0, 0, 0};
  int count = 0;
};

}  // namespace

engine::Color GetAverageColor(const engine::Bitmap& sprite, int sampleCount, int quantizationLevel) {
  constexpr engine::Color kWhite{1, 1, 1, 1};
  assert(sampleCount > 0 && "GetAverageColor: ask for at least one sample");
  if (sprite.Empty() || sampleCount <= 0) return kWhite;

  const size_t pixels = size_t(sprite.width) * size_t(sprite.height);
  assert(sprite.rgba.size() >= pixels * 4 && "GetAverageColor: the bitmap holds fewer bytes than its size says");
  if (sprite.rgba.size() < pixels * 4) return kWhite;
  const size_t step = std::max<size_t>(pixels / size_t(sampleCount), 1);
  const float q = float(quantizationLevel - 1);

  // Buckets in the order they were made, so ties go to the first.
  std::vector<Bucket> buckets;
  std::unordered_map<int, size_t> bucketOfKey;
  for (size_t i = 0; i < pixels; i += step) {
    const uint8_t* p = &sprite.rgba[i * 4];
    const engine::Color c = engine::Color32{p[0], p[1], p[2], p[3]}.ToColor();
    if (c.a < 0.5f) continue;
    const Hsv hsv = ToHsv(c);
    if (hsv.s < 0.15f || hsv.v < 0.15f) continue;
    // The fields overlap when q exceeds 63, so some colours share a bucket; kept as it is.
    const int key = int(std::floor(c.r * q)) * 4096 + int(std::floor(c.g * q)) * 64 + int(std::floor(c.b * q));
    auto [it, made] = bucketOfKey.try_emplace(key, buckets.size());
    if (made) buckets.emplace_back();
    Bucket& b = buckets[it->second];
    b.sum = {b.sum.r + c.r, b.sum.g + c.g, b.sum.b + c.b, b.sum.a + c.a};
    ++b.count;
  }
  if (buckets.empty()) return kWhite;

  // A threshold of (largest count / 100, at least 2) never rules out the
  // fullest bucket, except when every bucket holds one sample; the fullest
  // (first made) still names the colour then instead of no colour at all.
  const Bucket* best = &buckets.front();
  for (const Bucket& b : buckets) {
    if (b.count > best->count) best = &b;
  }
  const float n = float(best->count);
  Hsv hsv = ToHsv({best->sum.r / n, best->sum.g / n, best->sum.b / n, 1});
  hsv.s = std::clamp(hsv.s * 1.5f, 0.0f, 1.0f);
  hsv.v = std::clamp(hsv.v * 1.2f, 0.0f, 1.0f);
  return FromHsv(hsv);
}

}  // namespace board
