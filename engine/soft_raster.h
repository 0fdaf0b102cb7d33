#pragma once
// A small software rasteriser for the off-screen frame and for windows
// without a GPU: premultiplied RGBA textures with box-filtered smaller
// copies, upright rectangles with nearest sampling from the copy that fits,
// triangles with interpolated colour and texture, normal and additive
// blending, one clip rectangle. Much faster than the general software
// blitter for the game's many small blended pictures.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/bitmap.h"
#include "engine/large_pages.h"
#include "engine/math.h"

namespace engine {

struct Vertex;

// A texture for the rasteriser: premultiplied pixels, R,G,B,A bytes per pixel.
struct SoftTexture {
  struct Level {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    bool opaque = false;  // every texel fully opaque: drawing it over is a plain copy
    // Per row, its longest run [x0, x1) of opaque white texels: under any
    // tint, the pixels taken from it are one plain fill (solid shapes).
    struct Run {
      uint16_t x0 = 0, x1 = 0;
    };
    std::vector<Run> white;
  };
  std::vector<Level> levels;  // full size first, then halves down to 1 pixel
  bool additive = false;      // adds onto the frame instead of blending over it

  // Premultiplies `rgba` (w*h*4 bytes, straight alpha) and builds the smaller copies.
  void Load(const uint8_t* rgba, int width, int height);
  // Reloads the texels of `box` from `rgba` (the loaded size, straight
  // alpha) and the smaller copies' texels that they make.
  void UpdateBox(const uint8_t* rgba, PixelBox box);
  // Makes a loaded texture `width` x `height` with what it holds in its
  // top-left corner and clear texels (0) in the rest, as a picture that grew
  // to the right and down: then only what was written since needs loading.
  // Both sizes square powers of two, else false and nothing changes (Load it).
  bool Extend(int width, int height);
};

class SoftRaster {
 public:
  SoftRaster(int width, int height);
  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  void Resize(int width, int height);
  // Pixels as R,G,B,A bytes, rows top to bottom.
  [[nodiscard]] const uint32_t* Pixels() const { return pixels_.data(); }

  // What a fresh or resized frame holds.
  static constexpr Color32 kBlank{0, 0, 0, 255};
  // The pixel that a plain fill of `color` (DrawRect with no texture) leaves
  // over the pixel `under`.
  [[nodiscard]] static Color32 FillOver(Color32 color, Color32 under);

  // Takes the pixels of `box` from `other`, a frame of the same size.
  void CopyFrom(const SoftRaster& other, const PixelBox& box);
  // In `box`, the pixels of `other` (a frame of the same size) with a plain
  // fill of `color` over them: CopyFrom then DrawRect, in one pass.
  void FillOverFrom(const SoftRaster& other, const PixelBox& box, Color32 color);
  // Trades pixels with `other`, a frame of the same size (else nothing).
  void SwapPixels(SoftRaster& other);
  // Fills the frame (within the limit) with `color`.
  void Clear(Color32 color);
  // Drawing is limited to this pixel rectangle (null: the whole frame), within the limit.
  void SetClip(const Rect* pixels);
  // Nothing outside `box` changes until the limit is lifted (null); redraws
  // of a part of the frame keep the rest as it was.
  void SetLimit(const PixelBox* box);
  // `uv` 0..1 of the texture (negative size flips); null texture fills with `color`.
  void DrawRect(const SoftTexture* texture, const Rect& uv, const Rect& pixels, Color32 color);
  void DrawTriangles(const SoftTexture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
  // The frame as a Bitmap.
  [[nodiscard]] Bitmap ToBitmap() const;

 private:
  void Triangle(const SoftTexture* texture, const Vertex& a, const Vertex& b, const Vertex& c);
  int width_, height_;
  std::vector<uint32_t, LargePages<uint32_t>> pixels_;
  std::vector<int> columns_;  // scratch: texel column per pixel column of a rectangle
  int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;  // half-open
  PixelBox limit_;
};

}  // namespace engine
