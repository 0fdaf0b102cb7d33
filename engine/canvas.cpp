/*
 * On creation, gives a canvas without a parent the 1080 x 1920 rectangle; one below canvas-free
 * parents still counts as root but is not placed.
 */
#include "engine/canvas.h"

#include "engine/object.h"
#include "engine/rect_transform.h"

namespace engine {

bool Canvas::IsRootCanvas() const {
  for (const Object* p = GetObject().Parent(); p; p = p->Parent())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::OnCreate() {
  RectTransform& rect = RectOf(GetObject());
  if (IsRootCanvas() && !GetObject().Parent()) rect.Place({0.5f, 0.5f}, {1080, 1920});
}

}  // namespace engine
