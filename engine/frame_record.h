#pragma once
// One frame's drawing for the software rasteriser, kept as a list of
// commands so that it can be compared with the frame before: an idle screen
// repeats its frame exactly, and then nothing needs drawing or showing; a
// small change (a ticking clock) needs only the boxes of pixels it touches.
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

  // Works out what each command may touch on a `width` x `height` frame.
  // Call once the frame is recorded, before comparing or replaying it.
  void Finish(int width, int height);
  // The pixels that may differ between `before` and this frame (both
  // finished at one size), as a few boxes: none when the two draw the same.
  // A command that both draw alike, in the same order among the others,
  // changes nothing; the boxes hold every command that only one draws.
  [[nodiscard]] std::vector<PixelBox> ChangedSince(const FrameRecord& before) const;
  // Draws the frame onto `raster` inside `boxes` only, each exactly as a
  // whole drawing on a fresh raster would leave it; commands that touch no
  // box, or that a later one hides, are skipped.
  void Replay(SoftRaster& raster, std::span<const PixelBox> boxes) const;

  // Whether the frame has a backdrop: a plain see-through fill over all of
  // it (a screen dimmed under a panel), the last one.
  [[nodiscard]] bool HasBackdrop() const { return backdrop_ >= 0; }
  // Where the screen under the backdrop differs from all that `before` drew.
  [[nodiscard]] std::vector<PixelBox> ChangedUnderBackdropSince(const FrameRecord& before) const;
  // Where the screen under this frame's backdrop differs from the screen
  // under `before`'s (both have one).
  [[nodiscard]] std::vector<PixelBox> UnderChangedSince(const FrameRecord& before) const;
  // Draws the screen under the backdrop onto `under` inside `boxes` only.
  void ReplayUnder(SoftRaster& under, std::span<const PixelBox> boxes) const;
  // Inside `boxes`, `raster` takes the pixels of `under` (the screen under
  // the backdrop, as ReplayUnder leaves it) with the backdrop and all above
  // it drawn over them: a backdrop that fades over a still screen costs
  // itself, not the screen again.
  void ReplayAbove(SoftRaster& raster, const SoftRaster& under, std::span<const PixelBox> boxes) const;
  // Draws every command in order over the whole of `raster`: the plain
  // drawing that Replay must match.
  void DrawWhole(SoftRaster& raster) const;

 private:
  enum class Kind : uint8_t { Clear, Clip, NoClip, Rect, Triangles };
  struct Command {
    Kind kind = Kind::Clear;
    bool clipped = false;  // drawn within `clip`, the clip in force when recorded
    Color32 color;
    const SoftTexture* texture = nullptr;
    uint64_t stamp = 0;
    Rect uv, pixels;  // a rectangle's, or a clip's pixels
    Rect clip;
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    // Set by Finish: the pixels it may touch, and a digest of all the above.
    PixelBox box;
    uint64_t hash = 0;
  };
  [[nodiscard]] bool Same(const Command& a, const FrameRecord& other, const Command& b) const;
  [[nodiscard]] PixelBox Bounds(const Command& c) const;
  [[nodiscard]] uint64_t Hash(const Command& c) const;
  // True when `c` leaves every pixel of `box` the same whatever was under it.
  [[nodiscard]] bool Hides(const Command& c, const PixelBox& box) const;
  // The drawing commands [from, to) inside `box`; from > 0 goes over the pixels as they are.
  void ReplayBox(SoftRaster& raster, const PixelBox& box, size_t from, size_t to) const;
  void ReplayPart(SoftRaster& raster, std::span<const PixelBox> boxes, size_t from, size_t to) const;
  // ChangedSince for the drawing commands `a` of `before` and `b` of this frame.
  [[nodiscard]] std::vector<PixelBox> Changed(const FrameRecord& before, std::span<const uint32_t> a,
                                              std::span<const uint32_t> b) const;
  [[nodiscard]] size_t UnderBackdrop() const { return backdrop_ < 0 ? drawing_.size() : size_t(backdrop_); }

  std::vector<Command> commands_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<uint32_t> drawing_;  // the commands that draw (clips are part of each), in order
  bool clipped_ = false;           // the clip in force while recording
  Rect clip_;
  int width_ = 0, height_ = 0;
  int backdrop_ = -1;  // index in drawing_, set by Finish
};

}  // namespace engine
