#pragma once
// Places the active children of its object in a row, left to right, each
// at its current size, before every drawn frame and on demand. Switched
// off (SetEnabled(false)) it leaves them where they are; a child whose
// size tweens pushes its neighbours along, closing or opening the gap.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class HorizontalLayoutGroup : public ComponentOf<HorizontalLayoutGroup> {
 public:
  enum class Align : uint8_t { Start, Center, End };
  float spacing = 0;
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  // Start is left (across the width) or top (across the height).
  Align horizontal = Align::Center;  // where the row sits across the width
  Align vertical = Align::Center;    // where each child sits across the height

  // Places the children now (also done before each draw while enabled).
  void Arrange();
};

// Arranges every enabled layout group of the world's loaded scenes.
void ArrangeLayouts(class World& world);

}  // namespace engine
