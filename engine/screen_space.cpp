/*
 * Takes a screen point through world space into an object's own space, dropping z.
 */
#include "engine/screen_space.h"

#include "engine/object.h"

namespace engine {

Vec2 ScreenSpace::ScreenToLocal(const Object& object, Vec2 screen) const {
  return object.GetTransform().InverseTransformPoint(ScreenToWorld(screen)).xy();
}

}  // namespace engine
