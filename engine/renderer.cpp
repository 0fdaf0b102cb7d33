/*
 * Looks up parameters in the renderer's own block ahead of the material, and tells listeners about
 * changes of visibility, not repeats.
 */
#include "engine/renderer.h"

namespace engine {

float Renderer::GetFloat(std::string_view name, float fallback) const {
  if (block_.HasFloat(name)) return block_.GetFloat(name);
  if (material && material->Properties().HasFloat(name)) return material->GetFloat(name);
  return fallback;
}

void Renderer::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // Iterates over a copy, since a listener may add another and reallocate the vector.
  const auto listeners = visibilityListeners_;
  for (const auto& l : listeners) l(visible);
}

}  // namespace engine
