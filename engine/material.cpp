/*
 * Holds a material's named values and pictures and works out the brightness of its blink; the
 * values that drawing needs are copied into plain members as they are set.
 */
#include "engine/material.h"

#include <cmath>

namespace engine {

float MaterialProperties::GetFloat(std::string_view name, float fallback) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? fallback : it->second;
}

Vec4 MaterialProperties::GetVector(std::string_view name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? Vec4{0, 0, 0, 0} : it->second;
}

namespace {
constexpr std::string_view kMainTexture = "_MainTex";
}  // namespace

void Material::SetFloat(std::string_view name, float value) {
  properties_.SetFloat(name, value);
  if (name == "_StartTime") blinkStart_ = value;
  else if (name == "_Speed") blinkSpeed_ = value;
}

void Material::SetTexture(std::string_view name, Sprite sprite) {
  // The main picture never enters textures_, so GetTexture has to make the same exception.
  if (name == kMainTexture) mainTexture_ = std::move(sprite);
  else textures_[std::string(name)] = std::move(sprite);
}

Sprite Material::GetTexture(std::string_view name) const {
  if (name == kMainTexture) return mainTexture_;
  auto it = textures_.find(name);
  return it == textures_.end() ? Sprite{} : it->second;
}

// A raised cosine scaled to 0..0.6. At speed 1.5 a pulse lasts 2/3 of a second: 0 at the start,
// 0.6 after 1/3, 0 again at 2/3. Before the start time it is 0.
float Material::BlinkAmount(double now) const {
  if (shading_ != Shading::Blink) return 0;
  const double t = now - blinkStart_;
  if (t < 0) return 0;
  const double speed = blinkSpeed_;
  // Starts dark, so the first pulse is seen from the moment the blink is asked for.
  return float(0.5 * (1 - std::cos(2 * 3.14159265358979 * speed * t))) * 0.6f;
}

}  // namespace engine
