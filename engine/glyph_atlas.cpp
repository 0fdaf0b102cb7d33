#include "engine/glyph_atlas.h"

#include <algorithm>
#include <cstring>

#include "engine/log.h"

namespace engine {
namespace {
constexpr int kMaxAtlas = 4096;
constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding between glyphs
constexpr size_t kKeptEdits = 1024;  // a texture further behind than this loads the atlas whole
}  // namespace

GlyphAtlas::GlyphAtlas(int size)
    : bitmap_(size, size, {255, 255, 255, 0}), skyline_{{0, 0, size}}, floor_(size) {}

const AtlasGlyph* GlyphAtlas::Find(uint64_t key) const {
  auto it = slots_.find(key);
  return it == slots_.end() ? nullptr : &it->second;
}

void GlyphAtlas::StartAfresh(int size) {
  bitmap_ = Bitmap(size, size, {255, 255, 255, 0});
  slots_.clear();
  skyline_.assign(1, Span{0, 0, size});
  ++generation_;
  ++version_;
  edits_.boxes.clear();
  edits_.since = version_ + 1;
}

void GlyphAtlas::Grow() {
  if (bitmap_.width >= kMaxAtlas) {
    Log::Warning("glyph atlas full: starting afresh (too many sizes of text at once?)");
    StartAfresh(bitmap_.width);
    return;
  }
  // The glyphs of this one frame alone outgrow the size it restarted at.
  if (restarted_) floor_ = std::max(floor_, bitmap_.width * 2);
  // Doubling keeps old slots where they were; only the texture size changes.
  skyline_.push_back({bitmap_.width, 0, bitmap_.width});
  Bitmap bigger(bitmap_.width * 2, bitmap_.height * 2, {255, 255, 255, 0});
  for (int y = 0; y < bitmap_.height; ++y)
    std::memcpy(&bigger.rgba[size_t(y) * bigger.width * 4], &bitmap_.rgba[size_t(y) * bitmap_.width * 4],
                size_t(bitmap_.width) * 4);
  bitmap_ = std::move(bigger);
  shrinkDue_ = bitmap_.width > floor_;
}

void GlyphAtlas::BeginFrame(bool shed) {
  restarted_ = false;
  if (!shrinkDue_ && !shed) return;
  shrinkDue_ = false;
  StartAfresh(floor_);
  restarted_ = true;
}

const AtlasGlyph& GlyphAtlas::Add(uint64_t key, const uint8_t* coverage, int width, int height, int pitch,
                                  int bearingX, int bearingY) {
  width = std::clamp(width, 0, kMaxAtlas / 4);
  height = std::clamp(height, 0, kMaxAtlas / 4);
  // Each glyph keeps kPadding clear on its left and top; the atlas's last
  // row and column stay clear for the glyphs at its right and bottom edges.
  int x = kPadding, y = kPadding;
  if (width > 0 && height > 0) {
    while (!Place(width + kPadding, height + kPadding, x, y)) Grow();
    x += kPadding;
    y += kPadding;
  }
  AtlasGlyph g{x, y, width, height, bearingX, bearingY};
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col)
      bitmap_.rgba[((size_t(y) + row) * bitmap_.width + x + col) * 4 + 3] = coverage[size_t(row) * pitch + col];
  ++version_;
  if (edits_.boxes.size() >= kKeptEdits) {
    const auto half = edits_.boxes.begin() + long(kKeptEdits / 2);
    edits_.since = (half - 1)->version;
    edits_.boxes.erase(edits_.boxes.begin(), half);
  }
  if (width > 0 && height > 0) edits_.boxes.push_back({version_, {g.x, g.y, g.x + width, g.y + height}});
  return slots_[key] = g;
}

bool GlyphAtlas::Place(int w, int h, int& outX, int& outY) {
  const int right = bitmap_.width - kPadding, bottom = bitmap_.height - kPadding;
  size_t best = skyline_.size();
  int bestY = bottom;
  for (size_t i = 0; i < skyline_.size() && skyline_[i].x + w <= right; ++i) {
    // The block rests on the highest span it would cover.
    int top = 0;
    for (size_t j = i; j < skyline_.size() && skyline_[j].x < skyline_[i].x + w; ++j) top = std::max(top, skyline_[j].y);
    if (top + h <= bottom && (best == skyline_.size() || top < bestY)) {
      best = i;
      bestY = top;
    }
  }
  if (best == skyline_.size()) return false;
  const int x = skyline_[best].x, end = x + w;
  // The block's top replaces the spans under it; one it covers in part is cut.
  size_t after = best;
  while (after < skyline_.size() && skyline_[after].x + skyline_[after].width <= end) ++after;
  if (after < skyline_.size() && skyline_[after].x < end) {
    skyline_[after].width -= end - skyline_[after].x;
    skyline_[after].x = end;
  }
  skyline_.erase(skyline_.begin() + long(best), skyline_.begin() + long(after));
  skyline_.insert(skyline_.begin() + long(best), Span{x, bestY + h, w});
  // Neighbours at one height are one span.
  for (size_t i = 1; i < skyline_.size();) {
    if (skyline_[i - 1].y == skyline_[i].y) {
      skyline_[i - 1].width += skyline_[i].width;
      skyline_.erase(skyline_.begin() + long(i));
    } else {
      ++i;
    }
  }
  outX = x;
  outY = bestY;
  return true;
}

const AtlasGlyph& GlyphAtlas::AddColor(uint64_t key, const Bitmap& rgba, int bearingX, int bearingY) {
  // Placed as its coverage, then given its colours.
  std::vector<uint8_t> alpha(size_t(rgba.width) * size_t(std::max(0, rgba.height)));
  for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = rgba.rgba[i * 4 + 3];
  const AtlasGlyph& g = Add(key, alpha.data(), rgba.width, rgba.height, rgba.width, bearingX, bearingY);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      const uint8_t* from = &rgba.rgba[(size_t(y) * rgba.width + x) * 4];
      std::memcpy(&bitmap_.rgba[((size_t(g.y) + y) * bitmap_.width + g.x + x) * 4], from, 3);
    }
  return g;
}

}  // namespace engine
