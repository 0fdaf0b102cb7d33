#pragma once
// The drawing surface: a real window drawn by the accelerated renderer, or
// by the game's own software rasteriser when there is none; or, headless, an
// off-screen frame drawn by the rasteriser. Owns the textures made from
// Bitmaps. The only place that talks to SDL's renderer.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/bitmap.h"
#include "engine/math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SoftRaster;
class FrameRecord;
// A texture of the device: a GPU texture or the software rasteriser's copy.
struct DeviceTexture;

// One corner of a triangle, in device pixels (y down); uv from 0 to 1.
struct Vertex {
  Vec2 position;
  Color32 color;
  Vec2 uv;
};

// How a picture is turned into a texture: as it is, desaturated, or as a
// white silhouette (blended or added) for outlines, shadows and blinks.
enum class TextureVariant : uint8_t { Normal, Grey, Silhouette, SilhouetteAdd };

struct DeviceOptions {
  std::string title = "Velumbra";
  int width = 540;  // pixels; a window may be resized later
  int height = 960;
  bool headless = false;       // off-screen surface, no window, no display needed
  bool forceSoftware = false;  // a window drawn by the software renderer
  bool fitDisplay = false;     // a window no taller than nine tenths of the display, same shape
  // Software: every frame drawn whole, each command in order, never only
  // what changed; the plain drawing that tests hold the partial redraws to.
  bool wholeFrames = false;
};

class RenderDevice;
struct DeviceResult {
  std::unique_ptr<RenderDevice> device;  // null on failure
  std::string error;                     // what went wrong and what to do
};

class RenderDevice {
 public:
  // Opens the window or the off-screen surface. Failure (no display) comes back in `error`.
  [[nodiscard]] static DeviceResult Create(const DeviceOptions& options);
  ~RenderDevice();  // defined where DeviceTexture is complete
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  [[nodiscard]] int Width() const { return width_; }    // output pixels
  [[nodiscard]] int Height() const { return height_; }
  [[nodiscard]] bool Headless() const { return !window_; }
  [[nodiscard]] bool Software() const { return soft_ != nullptr; }
  [[nodiscard]] SDL_Window* Window() const { return window_; }
  // Re-reads the output size after the window was resized.
  void SyncSize();

  void Clear(Color32 color);
  // Triangles of `vertices` (three indices each). Null texture draws plain colour.
  void DrawTriangles(DeviceTexture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
  // An axis-aligned rectangle (pixels): `uv` of the texture (0..1, y down; a
  // negative width or height flips) tinted by `color`; null texture fills.
  void DrawRect(DeviceTexture* texture, const Rect& uv, const Rect& pixels, Color32 color);
  // Limits drawing to a pixel rectangle (x, y top-left); null removes the limit.
  void SetClip(const Rect* pixels);
  // Shows the frame in the window; off-screen it only finishes the frame.
  // In software a frame like the one before shows nothing new, and a
  // changed one only the pixels it changed.
  void Present();
  // The whole window is shown again at the next Present (it was uncovered).
  void Invalidate() { showWhole_ = true; }
  // Pixels the last finished software frame redrew (0 when it repeated the one before).
  [[nodiscard]] int LastRedrawnPixels() const { return lastRedrawn_; }
  // The current frame's pixels (call before Present for a window).
  [[nodiscard]] Bitmap ReadPixels() const;
  // Writes the current frame as PNG; false (logged) when it cannot.
  [[nodiscard]] bool SavePng(const std::filesystem::path& file) const;

  // The texture of `bitmap` in the given variant, made on first use and kept
  // while the bitmap lives; `version` > the cached one loads it again
  // (atlases): only the boxes `edits` logs after the cached version, or the
  // whole bitmap without them.
  [[nodiscard]] DeviceTexture* Texture(const std::shared_ptr<const Bitmap>& bitmap,
                                     TextureVariant variant = TextureVariant::Normal, uint64_t version = 0,
                                     const BitmapEdits* edits = nullptr);
  // Textures of bitmaps that died are released here, once a frame (a
  // software frame is drawn first).
  void CollectTextures();

 private:
  RenderDevice() = default;
  struct CachedTexture {
    std::weak_ptr<const Bitmap> owner;
    std::unique_ptr<DeviceTexture> texture;
    uint64_t version = 0;
  };
  struct Key {
    const Bitmap* bitmap;
    TextureVariant variant;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return std::hash<const void*>()(k.bitmap) ^ size_t(k.variant); }
  };
  // `had` is the version the texture holds (0: none).
  DeviceTexture* Upload(const Bitmap& bitmap, TextureVariant variant, CachedTexture& slot, const BitmapEdits* edits,
                        uint64_t had);
  void ReleaseTexture(DeviceTexture* texture);
  // Draws the recorded software frame where it differs from the one before.
  void FinishFrame() const;
  // Uses the software rasteriser for the window (the renderer, if any, is dropped).
  [[nodiscard]] bool DrawWindowInSoftware(std::string& error);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;  // null when the rasteriser draws
  std::unique_ptr<SoftRaster> soft_;
  // Software frames: the one being recorded and the last one drawn.
  struct SoftFrames;
  std::unique_ptr<SoftFrames> frames_;
  bool showWhole_ = true;
  bool wholeFrames_ = false;
  mutable int lastRedrawn_ = 0;
  uint64_t nextStamp_ = 1;
  bool videoInit_ = false;
  int width_ = 0, height_ = 0;
  std::unordered_map<Key, CachedTexture, KeyHash> textures_;
};

}  // namespace engine
