#include "engine/renderer.h"

namespace engine {

float Renderer::GetFloat(std::string_view name, float fallback) const {
  if (block_.HasFloat(name)) return block_.GetFloat(name);
  if (material && material->Properties().HasFloat(name)) return material->GetFloat(name);
  return fallback;
}

}  // namespace engine
