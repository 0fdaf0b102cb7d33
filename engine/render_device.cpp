#include "engine/render_device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/log.h"

namespace engine {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex so batches pass through unconverted");

namespace {

// A texture variant's pixels; the original stays untouched.
std::vector<uint8_t> VariantPixels(const Bitmap& bitmap, TextureVariant variant) {
  std::vector<uint8_t> out = bitmap.rgba;
  for (size_t i = 0; i + 3 < out.size(); i += 4) {
    if (variant == TextureVariant::Grey) {
      const auto y = uint8_t(0.299f * out[i] + 0.587f * out[i + 1] + 0.114f * out[i + 2]);
      out[i] = out[i + 1] = out[i + 2] = y;
    } else {
      out[i] = out[i + 1] = out[i + 2] = 255;
    }
  }
  return out;
}

}  // namespace

DeviceResult RenderDevice::Create(const DeviceOptions& options) {
  std::unique_ptr<RenderDevice> device(new RenderDevice());
  const int w = std::max(1, options.width), h = std::max(1, options.height);
  if (options.headless) {
    device->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!device->surface_) return {nullptr, std::string("cannot make the off-screen surface: ") + SDL_GetError()};
    device->renderer_ = SDL_CreateSoftwareRenderer(device->surface_);
    if (!device->renderer_) return {nullptr, std::string("cannot make the software renderer: ") + SDL_GetError()};
    device->software_ = true;
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      return {nullptr, std::string("no display available (") + SDL_GetError() +
                           "); run inside a desktop session, under xvfb-run, or with --headless"};
    device->videoInit_ = true;
    device->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!device->window_) return {nullptr, std::string("cannot open a window: ") + SDL_GetError()};
    if (!options.forceSoftware)
      device->renderer_ = SDL_CreateRenderer(device->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!device->renderer_) {
      if (!options.forceSoftware) Log::Warning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
      device->renderer_ = SDL_CreateRenderer(device->window_, -1, SDL_RENDERER_SOFTWARE);
      device->software_ = true;
    }
    if (!device->renderer_) return {nullptr, std::string("cannot make a renderer: ") + SDL_GetError()};
  }
  SDL_SetRenderDrawBlendMode(device->renderer_, SDL_BLENDMODE_BLEND);
  device->SyncSize();
  return {std::move(device), {}};
}

RenderDevice::~RenderDevice() {
  for (auto& [key, slot] : textures_)
    if (slot.texture) SDL_DestroyTexture(slot.texture);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void RenderDevice::SyncSize() {
  if (surface_) {
    width_ = surface_->w;
    height_ = surface_->h;
  } else if (SDL_GetRendererOutputSize(renderer_, &width_, &height_) != 0) {
    SDL_GetWindowSize(window_, &width_, &height_);
  }
}

void RenderDevice::Clear(Color32 c) {
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderClear(renderer_);
}

void RenderDevice::DrawTriangles(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  if (vertices.empty()) return;
  SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(vertices.data()), int(vertices.size()),
                     indices.empty() ? nullptr : indices.data(), int(indices.size()));
}

void RenderDevice::SetClip(const Rect* pixels) {
  if (!pixels) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{int(pixels->x), int(pixels->y), std::max(0, int(pixels->width + 0.5f)), std::max(0, int(pixels->height + 0.5f))};
  // SDL treats an empty clip rectangle as "no clip"; keep one pixel off-screen instead.
  if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &r);
}

void RenderDevice::Present() { SDL_RenderPresent(renderer_); }

Bitmap RenderDevice::ReadPixels() const {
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

SDL_Texture* RenderDevice::Upload(const Bitmap& bitmap, TextureVariant variant, CachedTexture& slot) {
  if (slot.texture && (slot.width != bitmap.width || slot.height != bitmap.height)) {
    SDL_DestroyTexture(slot.texture);
    slot.texture = nullptr;
  }
  if (!slot.texture) {
    slot.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height);
    if (!slot.texture) {
      Log::Error(std::string("cannot make a texture: ") + SDL_GetError());
      return nullptr;
    }
    slot.width = bitmap.width;
    slot.height = bitmap.height;
    SDL_SetTextureBlendMode(slot.texture, variant == TextureVariant::SilhouetteAdd ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(slot.texture, SDL_ScaleModeLinear);
  }
  if (variant == TextureVariant::Normal) {
    SDL_UpdateTexture(slot.texture, nullptr, bitmap.rgba.data(), bitmap.width * 4);
  } else {
    const auto pixels = VariantPixels(bitmap, variant);
    SDL_UpdateTexture(slot.texture, nullptr, pixels.data(), bitmap.width * 4);
  }
  return slot.texture;
}

SDL_Texture* RenderDevice::Texture(const std::shared_ptr<const Bitmap>& bitmap, TextureVariant variant, uint64_t version) {
  if (!bitmap || bitmap->Empty()) return nullptr;
  assert(bitmap->rgba.size() == size_t(bitmap->width) * bitmap->height * 4 && "Bitmap pixels must hold width*height*4 bytes");
  if (bitmap->rgba.size() != size_t(bitmap->width) * bitmap->height * 4) return nullptr;
  CachedTexture& slot = textures_[Key{bitmap.get(), variant}];
  const bool stale = slot.owner.expired() || slot.owner.lock() != bitmap;
  if (slot.texture && !stale && slot.version >= version) return slot.texture;
  slot.owner = bitmap;
  slot.version = version;
  return Upload(*bitmap, variant, slot);
}

void RenderDevice::CollectTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
