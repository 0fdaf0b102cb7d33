#pragma once
// A picture in memory: 8-bit RGBA, rows top to bottom, not premultiplied.
#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace engine {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  Bitmap() = default;
  Bitmap(int w, int h, Color32 fill = {0, 0, 0, 0}) : width(w), height(h), rgba(size_t(w) * h * 4) {
    for (size_t i = 0; i < rgba.size(); i += 4) {
      rgba[i] = fill.r; rgba[i + 1] = fill.g; rgba[i + 2] = fill.b; rgba[i + 3] = fill.a;
    }
  }
  [[nodiscard]] bool Empty() const { return width <= 0 || height <= 0; }
  [[nodiscard]] Color32 At(int x, int y) const {
    const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  void Set(int x, int y, Color32 c) {
    uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
  }
};

// Where a bitmap that changes in place (an atlas) changed: the box each of
// its versions wrote, oldest first. A copy made from version v >= `since`
// needs only the boxes of the versions after v; an older one needs it all.
// Such a bitmap may grow to the right and down, its pixels staying where
// they were and the new ones clear: a smaller copy still goes by the log.
struct BitmapEdits {
  struct Edit {
    uint64_t version = 0;
    PixelBox box;
  };
  uint64_t since = 0;
  std::vector<Edit> boxes;
};

}  // namespace engine
