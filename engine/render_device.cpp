#include "engine/render_device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/frame_record.h"
#include "engine/log.h"
#include "engine/pixel_boxes.h"
#include "engine/soft_raster.h"

namespace engine {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex so batches pass through unconverted");

struct DeviceTexture {
  SDL_Texture* gpu = nullptr;  // accelerated renderer
  SoftTexture soft;            // software rasteriser
  int width = 0, height = 0;
  uint64_t stamp = 0;  // which load of the pixels this is
};

struct RenderDevice::SoftFrames {
  FrameRecord recording, drawn;
  // The screen under the last backdrop drawn (sized by SyncSize): a
  // backdrop fading over a still screen, or a panel that follows a panel
  // over it, need not draw the screen again. While frames go on without a
  // backdrop, `underRecord` keeps the frame it was drawn from.
  SoftRaster under{1, 1};
  FrameRecord underRecord;
  bool underKept = false;
  std::vector<PixelBox> unshown;  // drawn but not yet shown in the window
};

namespace {

// GPU textures are 0xAARRGGBB words, the layout renderers take without conversion.
constexpr Uint32 kGpuFormat = SDL_PIXELFORMAT_ARGB8888;

// The pixels of `box` of a texture variant as R,G,B,A bytes, row after row;
// the original stays untouched.
std::vector<uint8_t> VariantPixels(const Bitmap& bitmap, TextureVariant variant, const PixelBox& box) {
  std::vector<uint8_t> out(size_t(box.Area()) * 4);
  const size_t row = size_t(box.x1 - box.x0) * 4;
  for (int y = box.y0; y < box.y1; ++y)
    std::memcpy(&out[size_t(y - box.y0) * row], &bitmap.rgba[(size_t(y) * bitmap.width + box.x0) * 4], row);
  if (variant == TextureVariant::Normal) return out;
  for (size_t i = 0; i + 3 < out.size(); i += 4) {
    if (variant == TextureVariant::Grey) {
      out[i] = out[i + 1] = out[i + 2] = uint8_t(0.299f * out[i] + 0.587f * out[i + 1] + 0.114f * out[i + 2]);
    } else {
      out[i] = out[i + 1] = out[i + 2] = 255;
    }
  }
  return out;
}

// The boxes a versioned bitmap wrote after `version`, joined along its rows;
// false when its edits no longer reach back that far.
bool EditsSince(const BitmapEdits& edits, uint64_t version, std::vector<PixelBox>& boxes) {
  if (version < edits.since) return false;
  for (auto it = edits.boxes.rbegin(); it != edits.boxes.rend() && it->version > version; ++it)
    boxes.push_back(it->box);
  MergeBoxes(boxes, 4096, 64);
  return true;
}

std::vector<uint8_t> ToGpuOrder(std::vector<uint8_t> rgba) {
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) std::swap(rgba[i], rgba[i + 2]);  // B,G,R,A bytes
  return rgba;
}

// GL_RENDERER of the current GL context, or empty.
std::string GlRenderer() {
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
  return text ? reinterpret_cast<const char*>(text) : "";
}

// GL drivers that draw on the CPU: there our own rasteriser costs far less.
bool SoftwareGl(std::string gl) {
  std::transform(gl.begin(), gl.end(), gl.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (gl.find(soft) != std::string::npos) return true;
  return false;
}

// The window's GL driver, asked with a bare context: far cheaper than a
// renderer, which a software driver spends a third of a second making.
std::string ProbeGl(SDL_Window* window) {
  if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) return {};
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return {};
  std::string gl = GlRenderer();
  SDL_GL_DeleteContext(context);
  return gl;
}

// A GPU driver needs a device node: without a DRM node or NVIDIA's control
// node, GL can only be a software driver, and loading it alone costs a
// third of a second.
bool GpuDevicePresent() {
  std::error_code ec;
  if (std::filesystem::exists("/dev/nvidiactl", ec)) return true;
  for (const auto& node : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = node.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return false;
}

// The renderer draws on the CPU: SDL's own software renderer, or GL on a software driver.
bool SoftwareRenderer(SDL_Renderer* renderer, std::string& name) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  name = info.name ? info.name : "";
  if (name == "software") return true;
  if (name.rfind("opengl", 0) != 0) return false;
  const std::string gl = GlRenderer();
  name += " on " + gl;
  return SoftwareGl(gl);
}

SDL_Rect ToSdl(const PixelBox& b) { return {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0}; }

}  // namespace

DeviceResult RenderDevice::Create(const DeviceOptions& options) {
  std::unique_ptr<RenderDevice> device(new RenderDevice());
  int w = std::max(1, options.width), h = std::max(1, options.height);
  device->frames_ = std::make_unique<SoftFrames>();
  device->wholeFrames_ = options.wholeFrames;
  if (options.headless) {
    device->soft_ = std::make_unique<SoftRaster>(w, h);
    device->SyncSize();
    return {std::move(device), {}};
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return {nullptr, std::string("no display available (") + SDL_GetError() +
                         "); run inside a desktop session, under xvfb-run, or with --headless --seconds S"};
  device->videoInit_ = true;
  // With no display SDL falls back to drivers that draw nowhere.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy" || driver == "evdev")
    return {nullptr, "no display available (video driver \"" + driver +
                         "\"); run inside a desktop session, under xvfb-run, or with --headless --seconds S"};
  if (SDL_Rect usable; options.fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    const float k = std::min(1.0f, 0.9f * float(usable.h) / float(h));
    w = std::max(1, int(float(w) * k));
    h = std::max(1, int(float(h) * k));
  }
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  auto open = [&](Uint32 more) {
    return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags | more);
  };
  bool software = options.forceSoftware;
  if (!software && !GpuDevicePresent()) {
    Log::Info("no GPU device (/dev/dri, /dev/nvidiactl): drawing with the software rasteriser");
    software = true;
  }
  // A GL window where GL is there, so that its driver can be asked before a renderer is made.
  if (!software) device->window_ = open(SDL_WINDOW_OPENGL);
  if (!device->window_) device->window_ = open(0);
  if (!device->window_) return {nullptr, std::string("cannot open a window: ") + SDL_GetError()};
  std::string name;
  if (const std::string gl = software ? "" : ProbeGl(device->window_); SoftwareGl(gl)) {
    Log::Info("the GL driver " + gl + " draws on the CPU; drawing with the software rasteriser instead");
    software = true;
  }
  if (!software) {
    device->renderer_ = SDL_CreateRenderer(device->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!device->renderer_) Log::Warning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
  }
  if (device->renderer_ && SoftwareRenderer(device->renderer_, name)) {
    Log::Info("the renderer " + name + " draws on the CPU; drawing with the software rasteriser instead");
    SDL_DestroyRenderer(device->renderer_);
    device->renderer_ = nullptr;
  }
  if (device->renderer_) {
    SDL_SetRenderDrawBlendMode(device->renderer_, SDL_BLENDMODE_BLEND);
    Log::Info("drawing with " + name);
  } else if (std::string error; !device->DrawWindowInSoftware(error)) {
    return {nullptr, error};
  }
  device->SyncSize();
  return {std::move(device), {}};
}

bool RenderDevice::DrawWindowInSoftware(std::string& error) {
  Log::Info("drawing with the software rasteriser");
  // Else SDL backs the window surface with a GL texture, and a software GL
  // driver would draw every frame again.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    return false;
  }
  soft_ = std::make_unique<SoftRaster>(surface->w, surface->h);
  return true;
}

RenderDevice::~RenderDevice() {
  for (auto& [key, slot] : textures_) ReleaseTexture(slot.texture.get());
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void RenderDevice::ReleaseTexture(DeviceTexture* t) {
  if (t && t->gpu) SDL_DestroyTexture(t->gpu);
  if (t) t->gpu = nullptr;
}

void RenderDevice::SyncSize() {
  if (renderer_) {
    if (SDL_GetRendererOutputSize(renderer_, &width_, &height_) != 0) SDL_GetWindowSize(window_, &width_, &height_);
    return;
  }
  if (window_) {
    if (SDL_Surface* s = SDL_GetWindowSurface(window_); s && (s->w != soft_->Width() || s->h != soft_->Height())) {
      soft_->Resize(s->w, s->h);
      frames_->drawn.Reset();  // nothing of the old frame stands
      showWhole_ = true;
    }
  }
  // The screen kept under backdrops is made with the frame, so that the
  // first backdrop does not pay for its pages.
  if (SoftRaster& under = frames_->under;
      !wholeFrames_ && (under.Width() != soft_->Width() || under.Height() != soft_->Height())) {
    under.Resize(soft_->Width(), soft_->Height());
    frames_->underKept = false;
  }
  width_ = soft_->Width();
  height_ = soft_->Height();
}

void RenderDevice::Clear(Color32 c) {
  if (soft_) return frames_->recording.Clear(c);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderClear(renderer_);
}

void RenderDevice::DrawTriangles(DeviceTexture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  if (vertices.empty()) return;
  if (soft_)
    return frames_->recording.DrawTriangles(texture ? &texture->soft : nullptr, texture ? texture->stamp : 0, vertices,
                                            indices);
  SDL_RenderGeometry(renderer_, texture ? texture->gpu : nullptr, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                     int(vertices.size()), indices.empty() ? nullptr : indices.data(), int(indices.size()));
}

void RenderDevice::DrawRect(DeviceTexture* texture, const Rect& uv, const Rect& px, Color32 c) {
  if (soft_) return frames_->recording.DrawRect(texture ? &texture->soft : nullptr, texture ? texture->stamp : 0, uv, px, c);
  const SDL_FRect dst{px.x, px.y, px.width, px.height};
  if (!texture) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &dst);
    return;
  }
  const int tw = texture->width, th = texture->height;
  const bool flipX = uv.width < 0, flipY = uv.height < 0;
  const float u0 = flipX ? uv.x + uv.width : uv.x, v0 = flipY ? uv.y + uv.height : uv.y;
  // Whole texels, at least one, so thin slices of a picture still draw.
  SDL_Rect src{int(u0 * tw + 0.5f), int(v0 * th + 0.5f), std::max(1, int(std::fabs(uv.width) * tw + 0.5f)),
               std::max(1, int(std::fabs(uv.height) * th + 0.5f))};
  src.x = std::clamp(src.x, 0, std::max(0, tw - src.w));
  src.y = std::clamp(src.y, 0, std::max(0, th - src.h));
  SDL_SetTextureColorMod(texture->gpu, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture->gpu, c.a);
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  if (flip) SDL_RenderCopyExF(renderer_, texture->gpu, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
  else SDL_RenderCopyF(renderer_, texture->gpu, &src, &dst);
}

void RenderDevice::SetClip(const Rect* pixels) {
  if (soft_) return frames_->recording.SetClip(pixels);
  if (!pixels) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{int(pixels->x), int(pixels->y), std::max(0, int(pixels->width + 0.5f)), std::max(0, int(pixels->height + 0.5f))};
  // SDL treats an empty clip rectangle as "no clip"; keep one pixel off-screen instead.
  if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &r);
}

void RenderDevice::FinishFrame() const {
  SoftFrames& f = *frames_;
  if (f.recording.Empty()) return;  // nothing drawn since: the last frame stands
  f.recording.Finish(soft_->Width(), soft_->Height());
  std::vector<PixelBox> changed;
  if (wholeFrames_) {
    f.recording.DrawWhole(*soft_);
    changed.push_back({0, 0, soft_->Width(), soft_->Height()});
  } else {
    changed = f.recording.ChangedSince(f.drawn);
    if (!f.recording.HasBackdrop()) {
      // The backdrop goes: the frame the kept screen was drawn from is kept too.
      if (f.underKept && f.drawn.HasBackdrop()) f.underRecord = f.drawn;
      f.recording.Replay(*soft_, changed);
    } else {
      // The screen under the backdrop is brought up to date from what it
      // was under the last backdrop (a panel after a panel over one board),
      // or from the screen shown when that costs less (a first panel).
      std::vector<PixelBox> under;
      if (f.underKept) under = f.recording.UnderChangedSince(f.drawn.HasBackdrop() ? f.drawn : f.underRecord);
      if (!f.underKept || !f.drawn.HasBackdrop()) {
        std::vector<PixelBox> fromShown = f.recording.ChangedUnderBackdropSince(f.drawn);
        if (!f.underKept || TotalArea(fromShown) < TotalArea(under)) {
          // The backdrop is new, so all of the frame is drawn again: the
          // shown pixels can move rather than be copied.
          const PixelBox whole{0, 0, soft_->Width(), soft_->Height()};
          if (changed.size() == 1 && changed.front() == whole) f.under.SwapPixels(*soft_);
          else f.under.CopyFrom(*soft_, whole);
          under = std::move(fromShown);
        }
      }
      f.recording.ReplayUnder(f.under, under);
      f.recording.ReplayAbove(*soft_, f.under, changed);
      f.underKept = true;
    }
  }
  lastRedrawn_ = TotalArea(changed);
  if (window_ && !changed.empty()) {
    f.unshown.insert(f.unshown.end(), changed.begin(), changed.end());
    MergeBoxes(f.unshown);
  }
  std::swap(f.drawn, f.recording);
  f.recording.Reset();
}

void RenderDevice::Present() {
  if (renderer_) return SDL_RenderPresent(renderer_);
  FinishFrame();
  if (!window_) return;
  if (showWhole_) frames_->unshown.assign(1, PixelBox{0, 0, soft_->Width(), soft_->Height()});
  if (frames_->unshown.empty()) return;
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(soft_->Pixels()), soft_->Width(),
                                                          soft_->Height(), 32, soft_->Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (target && frame) {
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    std::vector<SDL_Rect> rects;
    for (const PixelBox& box : frames_->unshown) {
      SDL_Rect from = ToSdl(box), to = from;
      SDL_BlitSurface(frame, &from, target, &to);
      rects.push_back(ToSdl(box));
    }
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
    frames_->unshown.clear();
    showWhole_ = false;
  }
  if (frame) SDL_FreeSurface(frame);
}

Bitmap RenderDevice::ReadPixels() const {
  if (soft_) {
    FinishFrame();
    return soft_->ToBitmap();
  }
  Bitmap out(width_, height_);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), width_ * 4) != 0)
    Log::Error(std::string("cannot read the frame back: ") + SDL_GetError());
  return out;
}

bool RenderDevice::SavePng(const std::filesystem::path& file) const {
  Bitmap pixels = ReadPixels();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.rgba.data(), pixels.width, pixels.height, 32,
                                                      pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Error(std::string("cannot wrap the frame for saving: ") + SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  if (!ok) Log::Error("cannot write " + file.string() + ": " + IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

DeviceTexture* RenderDevice::Upload(const Bitmap& bitmap, TextureVariant variant, CachedTexture& slot,
                                    const BitmapEdits* edits, uint64_t had) {
  if (!slot.texture) slot.texture = std::make_unique<DeviceTexture>();
  DeviceTexture& t = *slot.texture;
  t.stamp = nextStamp_++;
  const PixelBox whole{0, 0, bitmap.width, bitmap.height};
  // A picture that changes in place (the glyph atlas) says where it did:
  // only those boxes are loaded again, never the whole nor a compare of it.
  std::vector<PixelBox> boxes;
  const bool loaded = soft_ ? !t.soft.levels.empty() : t.gpu != nullptr;
  const bool sameSize = t.width == bitmap.width && t.height == bitmap.height;
  // A grown atlas keeps its glyphs in place: the software copy grows the same way.
  const bool grown = soft_ && variant == TextureVariant::Normal && t.width <= bitmap.width &&
                     t.height <= bitmap.height && !sameSize;
  bool partial = loaded && edits && had > 0 && (sameSize || grown) && EditsSince(*edits, had, boxes);
  if (partial && grown) partial = t.soft.Extend(bitmap.width, bitmap.height);
  if (soft_) {
    if (!partial && variant == TextureVariant::Normal) {
      t.soft.Load(bitmap.rgba.data(), bitmap.width, bitmap.height);
    } else if (!partial) {
      t.soft.Load(VariantPixels(bitmap, variant, whole).data(), bitmap.width, bitmap.height);
    } else if (variant == TextureVariant::Normal) {
      for (const PixelBox& box : boxes) t.soft.UpdateBox(bitmap.rgba.data(), box);
    } else {
      const auto pixels = VariantPixels(bitmap, variant, whole);
      for (const PixelBox& box : boxes) t.soft.UpdateBox(pixels.data(), box);
    }
    t.soft.additive = variant == TextureVariant::SilhouetteAdd;
    t.width = bitmap.width;
    t.height = bitmap.height;
    return &t;
  }
  if (t.gpu && (t.width != bitmap.width || t.height != bitmap.height)) ReleaseTexture(&t);
  if (!t.gpu) {
    t.gpu = SDL_CreateTexture(renderer_, kGpuFormat, SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height);
    if (!t.gpu) {
      Log::Error(std::string("cannot make a texture: ") + SDL_GetError());
      return nullptr;
    }
    t.width = bitmap.width;
    t.height = bitmap.height;
    SDL_SetTextureBlendMode(t.gpu, variant == TextureVariant::SilhouetteAdd ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.gpu, SDL_ScaleModeLinear);
  }
  if (!partial) boxes.assign(1, whole);
  for (const PixelBox& box : boxes) {
    const auto gpu = ToGpuOrder(VariantPixels(bitmap, variant, box));
    const SDL_Rect rect = ToSdl(box);
    SDL_UpdateTexture(t.gpu, &rect, gpu.data(), rect.w * 4);
  }
  return &t;
}

DeviceTexture* RenderDevice::Texture(const std::shared_ptr<const Bitmap>& bitmap, TextureVariant variant, uint64_t version,
                                     const BitmapEdits* edits) {
  if (!bitmap || bitmap->Empty()) return nullptr;
  assert(bitmap->rgba.size() == size_t(bitmap->width) * bitmap->height * 4 && "Bitmap pixels must hold width*height*4 bytes");
  if (bitmap->rgba.size() != size_t(bitmap->width) * bitmap->height * 4) return nullptr;
  CachedTexture& slot = textures_[Key{bitmap.get(), variant}];
  const bool stale = slot.owner.expired() || slot.owner.lock() != bitmap;
  if (slot.texture && !stale && slot.version >= version) return slot.texture.get();
  const uint64_t had = slot.texture && !stale ? slot.version : 0;  // the version the texture holds
  slot.owner = bitmap;
  slot.version = version;
  return Upload(*bitmap, variant, slot, edits, had);
}

void RenderDevice::CollectTextures() {
  if (soft_) FinishFrame();  // the recorded frame still points at the textures it uses
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      ReleaseTexture(it->second.texture.get());
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
