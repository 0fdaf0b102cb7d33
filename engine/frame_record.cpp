#include "engine/frame_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/pixel_boxes.h"

namespace engine {

namespace {

// The whole pixels touched by a span of float coordinates, one pixel of margin.
PixelBox Around(float x0, float y0, float x1, float y1, int width, int height) {
  PixelBox box{int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, int(std::ceil(x1)) + 1, int(std::ceil(y1)) + 1};
  box.x0 = std::clamp(box.x0, 0, width);
  box.y0 = std::clamp(box.y0, 0, height);
  box.x1 = std::clamp(box.x1, box.x0, width);
  box.y1 = std::clamp(box.y1, box.y0, height);
  return box;
}

// The pixels a clip rectangle lets through, rounded as the rasteriser rounds it.
PixelBox ClipBox(const Rect& r, int width, int height) {
  const int x0 = std::clamp(int(std::lround(r.x)), 0, width), y0 = std::clamp(int(std::lround(r.y)), 0, height);
  return {x0, y0, std::clamp(int(std::lround(r.x + r.width)), x0, width),
          std::clamp(int(std::lround(r.y + r.height)), y0, height)};
}

// The pixels whose centres a rectangle holds: what the rasteriser fills of it.
PixelBox Centres(const Rect& r) {
  return {int(std::ceil(r.x - 0.5f)), int(std::ceil(r.y - 0.5f)), int(std::ceil(r.x + r.width - 0.5f)),
          int(std::ceil(r.y + r.height - 0.5f))};
}

bool SameRect(const Rect& p, const Rect& q) {
  return p.x == q.x && p.y == q.y && p.width == q.width && p.height == q.height;
}

// A 64-bit digest, fed a word at a time (the finaliser of splitmix64).
struct Digest {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  void Add(uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    h ^= h >> 31;
  }
  void Add(const Rect& r) { AddBytes(&r, sizeof r); }
  void AddBytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; size >= 8; size -= 8, p += 8) {
      uint64_t v;
      std::memcpy(&v, p, 8);
      Add(v);
    }
    uint64_t rest = 0;
    if (size > 0) std::memcpy(&rest, p, size);
    Add(rest ^ (uint64_t(size) << 56));
  }
};

bool Solid(const SoftTexture* texture) { return !texture || texture->levels.empty(); }

}  // namespace

void FrameRecord::Clear(Color32 color) {
  Command c;
  c.kind = Kind::Clear;
  c.color = color;
  commands_.push_back(c);
  clipped_ = false;  // a clear lifts the clip, as the rasteriser's does
}

void FrameRecord::SetClip(const Rect* pixels) {
  Command c;
  c.kind = pixels ? Kind::Clip : Kind::NoClip;
  if (pixels) c.pixels = *pixels;
  commands_.push_back(c);
  clipped_ = pixels != nullptr;
  if (pixels) clip_ = *pixels;
}

void FrameRecord::DrawRect(const SoftTexture* texture, uint64_t stamp, const Rect& uv, const Rect& pixels,
                           Color32 color) {
  Command c;
  c.kind = Kind::Rect;
  c.color = color;
  c.texture = texture;
  c.stamp = stamp;
  c.uv = uv;
  c.pixels = pixels;
  c.clipped = clipped_;
  if (clipped_) c.clip = clip_;
  commands_.push_back(c);
}

void FrameRecord::DrawTriangles(const SoftTexture* texture, uint64_t stamp, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
  Command c;
  c.kind = Kind::Triangles;
  c.texture = texture;
  c.stamp = stamp;
  c.clipped = clipped_;
  if (clipped_) c.clip = clip_;
  c.firstVertex = uint32_t(vertices_.size());
  c.vertexCount = uint32_t(vertices.size());
  c.firstIndex = uint32_t(indices_.size());
  c.indexCount = uint32_t(indices.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  commands_.push_back(c);
}

void FrameRecord::Reset() {
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  drawing_.clear();
  clipped_ = false;
  backdrop_ = -1;
  width_ = height_ = 0;
}

bool FrameRecord::Same(const Command& a, const FrameRecord& other, const Command& b) const {
  if (a.hash != b.hash || a.kind != b.kind || a.texture != b.texture || a.stamp != b.stamp ||
      !(a.color == b.color) || a.clipped != b.clipped)
    return false;
  if (!SameRect(a.uv, b.uv) || !SameRect(a.pixels, b.pixels) || (a.clipped && !SameRect(a.clip, b.clip))) return false;
  if (a.kind != Kind::Triangles) return true;
  if (a.vertexCount != b.vertexCount || a.indexCount != b.indexCount) return false;
  return (a.vertexCount == 0 || std::memcmp(vertices_.data() + a.firstVertex, other.vertices_.data() + b.firstVertex,
                                            a.vertexCount * sizeof(Vertex)) == 0) &&
         (a.indexCount == 0 || std::memcmp(indices_.data() + a.firstIndex, other.indices_.data() + b.firstIndex,
                                           a.indexCount * sizeof(int)) == 0);
}

PixelBox FrameRecord::Bounds(const Command& c) const {
  PixelBox box;
  switch (c.kind) {
    case Kind::Clear: return {0, 0, width_, height_};  // whatever the clip
    case Kind::Clip:
    case Kind::NoClip: return {};
    case Kind::Rect:
      box = Around(c.pixels.x, c.pixels.y, c.pixels.x + c.pixels.width, c.pixels.y + c.pixels.height, width_, height_);
      break;
    case Kind::Triangles: {
      if (c.vertexCount == 0) return {};
      float x0 = vertices_[c.firstVertex].position.x, x1 = x0;
      float y0 = vertices_[c.firstVertex].position.y, y1 = y0;
      for (uint32_t i = c.firstVertex; i < c.firstVertex + c.vertexCount; ++i) {
        x0 = std::min(x0, vertices_[i].position.x);
        x1 = std::max(x1, vertices_[i].position.x);
        y0 = std::min(y0, vertices_[i].position.y);
        y1 = std::max(y1, vertices_[i].position.y);
      }
      box = Around(x0, y0, x1, y1, width_, height_);
      break;
    }
  }
  if (c.clipped) box = box.Intersect(ClipBox(c.clip, width_, height_));
  return box.Empty() ? PixelBox{} : box;
}

uint64_t FrameRecord::Hash(const Command& c) const {
  Digest d;
  d.Add(uint64_t(c.kind) | uint64_t(c.clipped) << 8 | uint64_t(c.color.r) << 16 | uint64_t(c.color.g) << 24 |
        uint64_t(c.color.b) << 32 | uint64_t(c.color.a) << 40);
  d.Add(reinterpret_cast<uintptr_t>(c.texture));
  d.Add(c.stamp);
  d.Add(c.uv);
  d.Add(c.pixels);
  if (c.clipped) d.Add(c.clip);
  if (c.kind == Kind::Triangles) {
    d.AddBytes(vertices_.data() + c.firstVertex, c.vertexCount * sizeof(Vertex));
    d.AddBytes(indices_.data() + c.firstIndex, c.indexCount * sizeof(int));
  }
  return d.h;
}

void FrameRecord::Finish(int width, int height) {
  width_ = width;
  height_ = height;
  drawing_.clear();
  backdrop_ = -1;
  const PixelBox whole{0, 0, width, height};
  for (size_t i = 0; i < commands_.size(); ++i) {
    Command& c = commands_[i];
    if (c.kind == Kind::Clip || c.kind == Kind::NoClip) continue;
    c.box = Bounds(c);
    c.hash = Hash(c);
    if (c.kind == Kind::Rect && Solid(c.texture) && c.color.a > 0 && c.color.a < 255 && c.pixels.width > 0 &&
        c.pixels.height > 0 && (!c.clipped || ClipBox(c.clip, width_, height_).Contains(whole)) &&
        Centres(c.pixels).Contains(whole))
      backdrop_ = int(drawing_.size());
    drawing_.push_back(uint32_t(i));
  }
}

std::vector<PixelBox> FrameRecord::ChangedSince(const FrameRecord& before) const {
  return Changed(before, std::span(before.drawing_), std::span(drawing_));
}

std::vector<PixelBox> FrameRecord::ChangedUnderBackdropSince(const FrameRecord& before) const {
  return Changed(before, std::span(before.drawing_), std::span(drawing_).first(UnderBackdrop()));
}

std::vector<PixelBox> FrameRecord::Changed(const FrameRecord& before, std::span<const uint32_t> a,
                                           std::span<const uint32_t> b) const {
  auto same = [&](size_t i, size_t j) { return Same(commands_[b[j]], before, before.commands_[a[i]]); };
  // Most of a frame is drawn as the frame before drew it: take the commands
  // both start and end with first, then match what lies between.
  size_t head = 0;
  while (head < a.size() && head < b.size() && same(head, head)) ++head;
  size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head && same(a.size() - 1 - tail, b.size() - 1 - tail)) ++tail;
  const int n = int(a.size() - head - tail), m = int(b.size() - head - tail);
  std::vector<PixelBox> changed;
  if (n == 0 && m == 0) return changed;
  auto thenBox = [&](int i) { changed.push_back(before.commands_[a[head + size_t(i)]].box); };
  auto nowBox = [&](int j) { changed.push_back(commands_[b[head + size_t(j)]].box); };

  // The fewest commands drawn by only one of the two, by the greedy
  // shortest edit script: on diagonal k = x - y, v[k] is the furthest x
  // reached; `trace` keeps each round's v for the way back. Past kMaxEdits
  // edits the frames are too different to be worth it: every command
  // between counts as changed.
  constexpr int kMaxEdits = 256;
  if (n == 0 || m == 0 || n + m <= 2) {
    for (int i = 0; i < n; ++i) thenBox(i);
    for (int j = 0; j < m; ++j) nowBox(j);
    MergeBoxes(changed);
    return changed;
  }
  // The commands' digests in order: most steps of the search compare only these.
  std::vector<uint64_t> then(static_cast<size_t>(n)), now(static_cast<size_t>(m));
  for (int i = 0; i < n; ++i) then[size_t(i)] = before.commands_[a[head + size_t(i)]].hash;
  for (int j = 0; j < m; ++j) now[size_t(j)] = commands_[b[head + size_t(j)]].hash;
  if (n + m > kMaxEdits) {
    // Commands drawn alike share a digest, so no script needs fewer edits
    // than the commands left once equal digests are paired: past kMaxEdits
    // the search below could only fail, at its greatest cost.
    std::vector<uint64_t> thenSorted = then, nowSorted = now;
    std::sort(thenSorted.begin(), thenSorted.end());
    std::sort(nowSorted.begin(), nowSorted.end());
    int paired = 0;
    for (size_t i = 0, j = 0; i < thenSorted.size() && j < nowSorted.size();) {
      if (thenSorted[i] < nowSorted[j]) ++i;
      else if (nowSorted[j] < thenSorted[i]) ++j;
      else ++paired, ++i, ++j;
    }
    if (n + m - 2 * paired > kMaxEdits) {
      for (int i = 0; i < n; ++i) thenBox(i);
      for (int j = 0; j < m; ++j) nowBox(j);
      MergeBoxes(changed);
      return changed;
    }
  }
  const int most = std::min(n + m, kMaxEdits);
  const int offset = most + 1;
  std::vector<int> v(size_t(2 * offset + 1), 0);
  // Round d's v, diagonals -d..d, is kept at trace[d * d ...].
  std::vector<int> trace;
  int edits = -1;
  for (int d = 0; d <= most && edits < 0; ++d) {
    for (int k = -d; k <= d; k += 2) {
      int x = (k == -d || (k != d && v[size_t(offset + k - 1)] < v[size_t(offset + k + 1)])) ? v[size_t(offset + k + 1)]
                                                                                            : v[size_t(offset + k - 1)] + 1;
      int y = x - k;
      while (x < n && y < m && then[size_t(x)] == now[size_t(y)] && same(head + size_t(x), head + size_t(y))) ++x, ++y;
      v[size_t(offset + k)] = x;
      if (x >= n && y >= m) {
        edits = d;
        break;
      }
    }
    trace.insert(trace.end(), v.begin() + (offset - d), v.begin() + (offset + d + 1));
  }
  if (edits < 0) {
    for (int i = 0; i < n; ++i) thenBox(i);
    for (int j = 0; j < m; ++j) nowBox(j);
  } else {
    int x = n, y = m;
    for (int d = edits; d > 0; --d) {
      const int* prev = &trace[size_t(d - 1) * size_t(d - 1)];  // v after round d - 1, diagonals -(d-1)..d-1
      auto at = [&](int k) { return prev[k + d - 1]; };
      const int k = x - y;
      const int prevK = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? k + 1 : k - 1;
      const int prevX = at(prevK), prevY = prevX - prevK;
      // Back along the diagonal of matched commands to the one edit before them.
      if (prevK == k + 1) nowBox(prevY);  // a step down: drawn only now
      else thenBox(prevX);                // a step right: drawn only before
      x = prevX;
      y = prevY;
    }
  }
  MergeBoxes(changed);
  return changed;
}

bool FrameRecord::Hides(const Command& c, const PixelBox& box) const {
  if (c.kind == Kind::Clear) return true;
  if (c.kind != Kind::Rect || c.color.a != 255 || c.pixels.width <= 0 || c.pixels.height <= 0) return false;
  if (!Solid(c.texture) &&
      (c.texture->additive ||
       !std::all_of(c.texture->levels.begin(), c.texture->levels.end(), [](const auto& l) { return l.opaque; })))
    return false;
  if (c.clipped && !ClipBox(c.clip, width_, height_).Contains(box)) return false;
  return Centres(c.pixels).Contains(box);
}

void FrameRecord::ReplayBox(SoftRaster& raster, const PixelBox& box, size_t from, size_t to) const {
  raster.SetLimit(&box);
  // Nothing under the last command that hides the whole box shows.
  size_t first = from;
  bool hidden = false;
  for (size_t i = to; i-- > from;) {
    const Command& c = commands_[drawing_[i]];
    if (c.box.Overlaps(box) && Hides(c, box)) {
      first = i;
      hidden = true;
      break;
    }
  }
  // While the box is one colour (fresh, cleared or filled whole), plain
  // fills over all of it only change that colour: the box is filled once,
  // when something else is drawn or at the end.
  // Drawing from the middle of the frame goes over the pixels as they are.
  bool even = hidden || from == 0;
  Color32 colour = SoftRaster::kBlank;
  bool clipOn = false;
  Rect clip;
  for (size_t i = first; i < to; ++i) {
    const Command& c = commands_[drawing_[i]];
    if (!c.box.Overlaps(box)) continue;
    if (c.kind == Kind::Rect && (c.color.a == 0 || c.pixels.width <= 0 || c.pixels.height <= 0)) continue;  // draws nothing
    if (i == first && even && Hides(c, box) && !Solid(c.texture)) even = false;  // covers the fresh colour anyway
    if (c.kind == Kind::Clear) {
      even = true;
      colour = c.color;
      continue;
    }
    if (even && c.kind == Kind::Rect && Solid(c.texture) &&
        (!c.clipped || ClipBox(c.clip, width_, height_).Contains(box)) && Centres(c.pixels).Contains(box)) {
      colour = SoftRaster::FillOver(c.color, colour);
      continue;
    }
    if (even) {
      raster.Clear(colour);
      even = false;
      clipOn = false;
    }
    if (c.clipped != clipOn || (c.clipped && !SameRect(c.clip, clip))) {
      raster.SetClip(c.clipped ? &c.clip : nullptr);
      clipOn = c.clipped;
      clip = c.clip;
    }
    if (c.kind == Kind::Rect) {
      raster.DrawRect(c.texture, c.uv, c.pixels, c.color);
    } else {
      raster.DrawTriangles(c.texture, std::span(vertices_).subspan(c.firstVertex, c.vertexCount),
                           std::span(indices_).subspan(c.firstIndex, c.indexCount));
    }
  }
  if (even) raster.Clear(colour);
}

void FrameRecord::DrawWhole(SoftRaster& raster) const {
  raster.SetLimit(nullptr);
  raster.Clear(SoftRaster::kBlank);
  for (const Command& c : commands_) {
    switch (c.kind) {
      case Kind::Clear: raster.Clear(c.color); break;
      case Kind::Clip: raster.SetClip(&c.pixels); break;
      case Kind::NoClip: raster.SetClip(nullptr); break;
      case Kind::Rect: raster.DrawRect(c.texture, c.uv, c.pixels, c.color); break;
      case Kind::Triangles:
        raster.DrawTriangles(c.texture, std::span(vertices_).subspan(c.firstVertex, c.vertexCount),
                             std::span(indices_).subspan(c.firstIndex, c.indexCount));
        break;
    }
  }
}

void FrameRecord::Replay(SoftRaster& raster, std::span<const PixelBox> boxes) const {
  ReplayPart(raster, boxes, 0, drawing_.size());
}

std::vector<PixelBox> FrameRecord::UnderChangedSince(const FrameRecord& before) const {
  return Changed(before, std::span(before.drawing_).first(before.UnderBackdrop()), std::span(drawing_).first(UnderBackdrop()));
}

void FrameRecord::ReplayUnder(SoftRaster& under, std::span<const PixelBox> boxes) const {
  ReplayPart(under, boxes, 0, UnderBackdrop());
}

void FrameRecord::ReplayAbove(SoftRaster& raster, const SoftRaster& under, std::span<const PixelBox> boxes) const {
  const Command& backdrop = commands_[drawing_[UnderBackdrop()]];
  for (const PixelBox& box : boxes) {
    if (box.Empty()) continue;
    // The backdrop covers every box: it goes over the screen under as that is copied.
    raster.FillOverFrom(under, box, backdrop.color);
    ReplayBox(raster, box, UnderBackdrop() + 1, drawing_.size());
  }
  raster.SetLimit(nullptr);
}

void FrameRecord::ReplayPart(SoftRaster& raster, std::span<const PixelBox> boxes, size_t from, size_t to) const {
  for (const PixelBox& box : boxes)
    if (!box.Empty()) ReplayBox(raster, box, from, to);
  raster.SetLimit(nullptr);
}

}  // namespace engine
