#include "engine/sprite.h"

#include <unordered_map>

namespace engine {

Vec2 Sprite::PixelSize() const {
  if (!bitmap) return {};
  if (region.width > 0 && region.height > 0) return {region.width, region.height};
  return {float(bitmap->width), float(bitmap->height)};
}

Rect Sprite::Uv() const {
  if (!bitmap || bitmap->Empty() || region.width <= 0 || region.height <= 0) return {0, 0, 1, 1};
  const float w = float(bitmap->width), h = float(bitmap->height);
  return {region.x / w, region.y / h, region.width / w, region.height / h};
}

Sprite Sprite::Of(std::shared_ptr<const Bitmap> bitmap) {
  Sprite s;
  s.bitmap = std::move(bitmap);
  return s;
}

Sprite Sprite::OfLasting(const Bitmap& bitmap) {
  // One owner per bitmap keeps the texture cache from seeing a new picture at
  // an old address; the owners never free what they point at.
  static std::unordered_map<const Bitmap*, std::shared_ptr<const Bitmap>> owners;
  auto& owner = owners[&bitmap];
  if (!owner) owner = std::shared_ptr<const Bitmap>(&bitmap, [](const Bitmap*) {});
  return Of(owner);
}

}  // namespace engine
