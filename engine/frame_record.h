#pragma once
// One frame's drawing for the software rasteriser, kept as a list of
// commands so that it can be compared with the frame before: an idle screen
// repeats its frame exactly, and then nothing needs drawing or showing; a
// small change (a ticking clock) needs only the box of pixels it touches.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math.h"
#include "engine/render_device.h"
#include "engine/soft_raster.h"

namespace engine {

class FrameRecord {
 public:
  // `stamp` tells the texture's loads apart: a texture reloaded in place
  // draws differently though it is the same object.
  void Clear(Color32 color);
  void SetClip(const Rect* pixels);
  void DrawRect(const SoftTexture* texture, uint64_t stamp, const Rect& uv, const Rect& pixels, Color32 color);
  void DrawTriangles(const SoftTexture* texture, uint64_t stamp, std::span<const Vertex> vertices,
                     std::span<const int> indices);
  void Reset();
  [[nodiscard]] bool Empty() const { return commands_.empty(); }

  // The pixels of a `width` x `height` frame that may differ between
  // `before` and this frame: empty when the two draw the same, the whole
  // frame when the change cannot be narrowed (a clear or clip among them).
  [[nodiscard]] PixelBox ChangedSince(const FrameRecord& before, int width, int height) const;
  // Draws the frame onto `raster`, touching only the pixels inside `box`.
  void Replay(SoftRaster& raster, const PixelBox& box) const;

 private:
  enum class Kind : uint8_t { Clear, Clip, NoClip, Rect, Triangles };
  struct Command {
    Kind kind = Kind::Clear;
    Color32 color;
    const SoftTexture* texture = nullptr;
    uint64_t stamp = 0;
    Rect uv, pixels;  // a rectangle's, or a clip's pixels
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  };
  [[nodiscard]] bool Same(const Command& a, const FrameRecord& other, const Command& b) const;
  // Pixels a command may touch; false when it changes state for all that follow.
  [[nodiscard]] bool Bounds(const Command& c, int width, int height, PixelBox& box) const;

  std::vector<Command> commands_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
