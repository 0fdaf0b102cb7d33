#pragma once
// Turns touches into clicks, drags and the selected object, each frame
// right after the input step. The first hit under a touch (topmost first)
// decides: the nearest button or text field at or above it gets the press,
// and a scroll list above it takes the touch over once it moves far enough.
#include <optional>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"

namespace engine {

class World;
class Object;
class Button;
class Component;
class Input;

// What a scroll list implements to be dragged; positions are screen pixels.
class DragTarget {
 public:
  virtual ~DragTarget() = default;
  virtual void BeginDrag(Vec2 screen) = 0;
  virtual void Drag(Vec2 screen) = 0;
  virtual void EndDrag(Vec2 screen) = 0;
};

class EventSystem {
 public:
  // Registers its step after the world's input step.
  explicit EventSystem(World& world);

  // The object last pressed that can be selected (a button or a text field); null when none.
  [[nodiscard]] Object* CurrentSelected() const { return selected_.get(); }
  void SetSelected(Object* object) { selected_ = object; }
  // Screen pixels a touch moves before it becomes a drag.
  float dragThreshold = 14;

  void Process();

 private:
  struct Press {
    int finger = 0;
    Handle<Button> button;
    Handle<Component> drag;     // the component that is the drag target
    Vec2 start;
    bool dragging = false;
  };
  [[nodiscard]] Button* ButtonUnder(Vec2 screen) const;
  // Moves the hover to the button under the pointer when the pointer moved, pressed or let go.
  void UpdateHover(const Input& input);
  World& world_;
  Handle<Object> selected_;
  Handle<Button> hovered_;
  std::optional<Vec2> hoverAt_;  // where the hover was last looked up
  std::vector<Press> presses_;
};

}  // namespace engine
