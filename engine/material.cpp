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

float Material::BlinkAmount(double now) const {
  if (shading_ != Shading::Blink) return 0;
  const double t = now - properties_.GetFloat("_StartTime", 0);
  if (t < 0) return 0;
  const double speed = properties_.GetFloat("_Speed", 1.5f);
  // Starts dark, so the first pulse is seen from the moment the blink is asked for.
  return float(0.5 * (1 - std::cos(2 * 3.14159265358979 * speed * t))) * 0.6f;
}

}  // namespace engine
