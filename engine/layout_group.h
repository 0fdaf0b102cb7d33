#pragma once
// Places the active children of its object in a row, left to right, each
// at its current size, before every drawn frame and on demand. Switched
// off (SetEnabled(false)) it leaves them where they are; a child whose
// size tweens pushes its neighbours along, closing or opening the gap.
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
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
  bool rightToLeft = false;          // the first child on the right, as Persian reads

  // Places the children now (also done before each draw while enabled).
  void Arrange();
  // A held child (an item the finger carries) keeps its room in the row but
  // is left where its holder puts it until it is removed again.
  void AddHeld(Object& child);
  void RemoveHeld(Object& child);

 private:
  // Made groups are listed with the world, so the frame walks them and not every object.
  void OnCreate() override;
  [[nodiscard]] bool IsHeld(const Object& child) const;
  std::vector<Handle<Object>> held_;
};

// The row that places `child` (its parent's layout group), or null.
[[nodiscard]] HorizontalLayoutGroup* RowOf(const Object& child);

// Arranges every enabled layout group of the world's loaded scenes.
void ArrangeLayouts(class World& world);

}  // namespace engine
