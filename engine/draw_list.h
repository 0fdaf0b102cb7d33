#pragma once
// The frame's draw order, shared by drawing and touch hit tests.
//
// Order: every root canvas or canvas with override sorting, every sorting
// group and every renderer outside a sorting group is a bucket. Buckets
// draw by sorting order; equal orders keep hierarchy order (scenes in load
// order, then depth first). Inside a canvas bucket graphics draw in
// hierarchy order; inside a sorting group renderers draw by their own
// sorting order, then hierarchy order. Inactive objects and disabled
// components are skipped.
#include <vector>

#include "engine/affine.h"
#include "engine/math.h"

namespace engine {

class World;
class Object;
class Graphic;
class Renderer;

struct DrawItem {
  Object* object = nullptr;
  Graphic* graphic = nullptr;    // a UI graphic, or
  Renderer* renderer = nullptr;  // a world renderer
  Affine2 toWorld;
  float alpha = 1;               // panel groups above it
  bool interactable = true;      // panel groups above it
  bool blocksRaycasts = true;
  bool clipped = false;
  Rect clip;                     // world units, when clipped
  int bucketOrder = 0;
  unsigned bucketSeq = 0;
  int innerOrder = 0;
  unsigned seq = 0;
};

// Everything to draw this frame, first drawn first. Valid until the tree changes.
[[nodiscard]] std::vector<DrawItem> CollectDrawList(World& world);

// Every object under the screen point whose graphic takes touches, topmost first.
[[nodiscard]] std::vector<Object*> RaycastAll(World& world, Vec2 screen);

}  // namespace engine
