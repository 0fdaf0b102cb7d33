#pragma once
// A textured band along a polyline, as lines and trails draw it: width and
// colour change along its length, the texture stretches over all of it.
#include <span>

#include "engine/painter.h"

namespace engine {

struct StripPoint {
  Vec2 position;  // world units
  float width = 1;
  Color color{1, 1, 1, 1};
};

// Draws the band; fewer than two points draw nothing.
void DrawStrip(Painter& painter, const TextureRef& texture, std::span<const StripPoint> points, float alpha);

}  // namespace engine
