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

GlyphAtlas::GlyphAtlas(int size) : bitmap_(size, size, {255, 255, 255, 0}), floor_(size) {}

const AtlasGlyph* GlyphAtlas::Find(uint64_t key) const {
  auto it = slots_.find(key);
  return it == slots_.end() ? nullptr : &it->second;
}

void GlyphAtlas::StartAfresh(int size) {
  bitmap_ = Bitmap(size, size, {255, 255, 255, 0});
  slots_.clear();
  penX_ = penY_ = kPadding;
  rowHeight_ = 0;
  ++generation_;
  ++version_;
  edits_.boxes.clear();
  edits_.since = version_ + 1;
}

void GlyphAtlas::Grow() {
  edits_.boxes.clear();
  edits_.since = version_ + 1;
  if (bitmap_.width >= kMaxAtlas) {
    Log::Warning("glyph atlas full: starting afresh (too many sizes of text at once?)");
    StartAfresh(bitmap_.width);
    return;
  }
  // The glyphs of this one frame alone outgrow the size it restarted at.
  if (restarted_) floor_ = std::max(floor_, bitmap_.width * 2);
  // Doubling keeps old slots where they were; only the texture size changes.
  Bitmap bigger(bitmap_.width * 2, bitmap_.height * 2, {255, 255, 255, 0});
  for (int y = 0; y < bitmap_.height; ++y)
    std::memcpy(&bigger.rgba[size_t(y) * bigger.width * 4], &bitmap_.rgba[size_t(y) * bitmap_.width * 4],
                size_t(bitmap_.width) * 4);
  bitmap_ = std::move(bigger);
  shrinkDue_ = bitmap_.width > floor_;
}

void GlyphAtlas::BeginFrame() {
  restarted_ = false;
  if (!shrinkDue_) return;
  shrinkDue_ = false;
  StartAfresh(floor_);
  restarted_ = true;
}

const AtlasGlyph& GlyphAtlas::Add(uint64_t key, const uint8_t* coverage, int width, int height, int pitch,
                                  int bearingX, int bearingY) {
  width = std::clamp(width, 0, kMaxAtlas / 4);
  height = std::clamp(height, 0, kMaxAtlas / 4);
  for (;;) {
    if (penX_ + width + kPadding > bitmap_.width) {
      penX_ = kPadding;
      penY_ += rowHeight_ + kPadding;
      rowHeight_ = 0;
    }
    if (penY_ + height + kPadding <= bitmap_.height) break;
    Grow();
  }
  AtlasGlyph g{penX_, penY_, width, height, bearingX, bearingY};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      bitmap_.rgba[((size_t(penY_) + y) * bitmap_.width + penX_ + x) * 4 + 3] = coverage[size_t(y) * pitch + x];
  penX_ += width + kPadding;
  rowHeight_ = std::max(rowHeight_, height);
  ++version_;
  if (edits_.boxes.size() >= kKeptEdits) {
    const auto half = edits_.boxes.begin() + long(kKeptEdits / 2);
    edits_.since = (half - 1)->version;
    edits_.boxes.erase(edits_.boxes.begin(), half);
  }
  if (width > 0 && height > 0) edits_.boxes.push_back({version_, {g.x, g.y, g.x + width, g.y + height}});
  return slots_[key] = g;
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
