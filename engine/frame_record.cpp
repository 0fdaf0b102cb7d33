#include "engine/frame_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

PixelBox Union(const PixelBox& a, const PixelBox& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The whole pixels touched by a span of float coordinates, one pixel of margin.
PixelBox Around(float x0, float y0, float x1, float y1, int width, int height) {
  PixelBox box{int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, int(std::ceil(x1)) + 1, int(std::ceil(y1)) + 1};
  box.x0 = std::clamp(box.x0, 0, width);
  box.y0 = std::clamp(box.y0, 0, height);
  box.x1 = std::clamp(box.x1, box.x0, width);
  box.y1 = std::clamp(box.y1, box.y0, height);
  return box;
}

}  // namespace

void FrameRecord::Clear(Color32 color) {
  Command c;
  c.kind = Kind::Clear;
  c.color = color;
  commands_.push_back(c);
}

void FrameRecord::SetClip(const Rect* pixels) {
  Command c;
  c.kind = pixels ? Kind::Clip : Kind::NoClip;
  if (pixels) c.pixels = *pixels;
  commands_.push_back(c);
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
  commands_.push_back(c);
}

void FrameRecord::DrawTriangles(const SoftTexture* texture, uint64_t stamp, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
  Command c;
  c.kind = Kind::Triangles;
  c.texture = texture;
  c.stamp = stamp;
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
}

bool FrameRecord::Same(const Command& a, const FrameRecord& other, const Command& b) const {
  if (a.kind != b.kind || a.texture != b.texture || a.stamp != b.stamp || !(a.color == b.color)) return false;
  auto same = [](const Rect& p, const Rect& q) {
    return p.x == q.x && p.y == q.y && p.width == q.width && p.height == q.height;
  };
  if (!same(a.uv, b.uv) || !same(a.pixels, b.pixels)) return false;
  if (a.kind != Kind::Triangles) return true;
  if (a.vertexCount != b.vertexCount || a.indexCount != b.indexCount) return false;
  return (a.vertexCount == 0 || std::memcmp(vertices_.data() + a.firstVertex, other.vertices_.data() + b.firstVertex,
                                            a.vertexCount * sizeof(Vertex)) == 0) &&
         (a.indexCount == 0 || std::memcmp(indices_.data() + a.firstIndex, other.indices_.data() + b.firstIndex,
                                           a.indexCount * sizeof(int)) == 0);
}

bool FrameRecord::Bounds(const Command& c, int width, int height, PixelBox& box) const {
  switch (c.kind) {
    case Kind::Clear:
    case Kind::Clip:
    case Kind::NoClip: return false;
    case Kind::Rect:
      box = Around(c.pixels.x, c.pixels.y, c.pixels.x + c.pixels.width, c.pixels.y + c.pixels.height, width, height);
      return true;
    case Kind::Triangles: {
      if (c.vertexCount == 0) {
        box = {};
        return true;
      }
      float x0 = vertices_[c.firstVertex].position.x, x1 = x0;
      float y0 = vertices_[c.firstVertex].position.y, y1 = y0;
      for (uint32_t i = c.firstVertex; i < c.firstVertex + c.vertexCount; ++i) {
        x0 = std::min(x0, vertices_[i].position.x);
        x1 = std::max(x1, vertices_[i].position.x);
        y0 = std::min(y0, vertices_[i].position.y);
        y1 = std::max(y1, vertices_[i].position.y);
      }
      box = Around(x0, y0, x1, y1, width, height);
      return true;
    }
  }
  return false;
}

PixelBox FrameRecord::ChangedSince(const FrameRecord& before, int width, int height) const {
  const PixelBox whole{0, 0, width, height};
  const std::vector<Command>& now = commands_;
  const std::vector<Command>& then = before.commands_;
  // The commands both frames start and end with; what lies between changed.
  size_t head = 0;
  while (head < now.size() && head < then.size() && Same(now[head], before, then[head])) ++head;
  if (head == now.size() && head == then.size()) return {};
  size_t tail = 0;
  while (tail < now.size() - head && tail < then.size() - head &&
         Same(now[now.size() - 1 - tail], before, then[then.size() - 1 - tail]))
    ++tail;
  PixelBox changed;
  auto add = [&](const FrameRecord& record, const std::vector<Command>& list) {
    for (size_t i = head; i + tail < list.size(); ++i) {
      PixelBox box;
      if (!record.Bounds(list[i], width, height, box)) return false;
      changed = Union(changed, box);
    }
    return true;
  };
  if (!add(*this, now) || !add(before, then)) return whole;
  return changed;
}

void FrameRecord::Replay(SoftRaster& raster, const PixelBox& box) const {
  raster.SetLimit(&box);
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
  raster.SetLimit(nullptr);
}

}  // namespace engine
