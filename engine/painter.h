#pragma once
// Draws in canvas units (y up, centre origin) through a RenderDevice:
// textured and plain quads, filled images, rounded shapes with outline,
// triangle lists, and nested clipping. Batches consecutive draws that share
// a texture; every call keeps submission order.
#include <memory>
#include <span>
#include <vector>

#include "engine/affine.h"
#include "engine/render_device.h"
#include "engine/viewport.h"

namespace engine {

enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
struct FillSpec {
  FillMethod method = FillMethod::Horizontal;
  int origin = 0;  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left
  bool clockwise = true;
  float amount = 1;  // 0..1
};

// A picture region to draw: the bitmap and its uv rectangle (0..1, y down).
struct TextureRef {
  std::shared_ptr<const Bitmap> bitmap;
  Rect uv{0, 0, 1, 1};
  TextureVariant variant = TextureVariant::Normal;
  uint64_t version = 0;
  const BitmapEdits* edits = nullptr;  // where a versioned bitmap changed; null: load it whole
};

class Painter {
 public:
  Painter(RenderDevice& device, Viewport viewport);

  [[nodiscard]] const Viewport& View() const { return viewport_; }
  [[nodiscard]] RenderDevice& Device() { return device_; }
  // Clears the whole output to `bars` and the canvas area to `background`.
  void Begin(Color32 background, Color32 bars = {0, 0, 0, 255});
  // Sends what is batched to the device; call before reading pixels.
  void Flush();

  // `rect` in the local space of `toCanvas`; a null bitmap draws plain colour.
  void DrawRect(const TextureRef& texture, Rect rect, const Affine2& toCanvas, Color32 color);
  // A partially filled picture (fill amount 1 draws the whole rect).
  void DrawFilled(const TextureRef& texture, Rect rect, const Affine2& toCanvas, Color32 color, const FillSpec& fill);
  // A rounded rectangle; radius in local units (clamped to half the short side); outline drawn inside the edge.
  void DrawRoundedRect(Rect rect, const Affine2& toCanvas, float radius, Color32 fill, float outlineWidth = 0,
                       Color32 outline = {});
  // A quad by its canvas corners (lower-left, lower-right, upper-right, upper-left) showing `texture.uv`.
  void DrawQuad(const TextureRef& texture, const Vec2 corners[4], Color32 color);
  // Arbitrary triangles; vertex positions in canvas units.
  void DrawTriangles(const TextureRef& texture, std::span<const Vertex> canvasVertices, std::span<const int> indices);

  // Clipping to a canvas rectangle, intersected with the enclosing clip.
  void PushClip(Rect canvasRect);
  void PopClip();

 private:
  void Use(const TextureRef& texture);
  void AddQuad(const Vec2 corners[4], const Rect& uv, Color32 color);  // canvas corners: ll, lr, ur, ul
  void ApplyClip();

  RenderDevice& device_;
  Viewport viewport_;
  DeviceTexture* texture_ = nullptr;
  bool textureSet_ = false;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Rect> clips_;  // device pixels
  std::shared_ptr<const Bitmap> disc_;
};

}  // namespace engine
