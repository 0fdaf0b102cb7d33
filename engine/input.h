#pragma once
// Pointer and touch input of one world. Mouse buttons and fingers arrive as
// pointer events (from the app's event pump, or injected by tests through
// the same call) and are read as touches: count, position, phase.
// Positions are screen pixels from the lower-left corner, y up.
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

struct PointerEvent {
  enum class Kind { Down, Move, Up, Cancel, Hover };
  Kind kind = Kind::Down;
  int fingerId = 0;  // the mouse is finger 0
  Vec2 position;
};

class Input {
 public:
  // Registers the world's input step (start of each frame).
  explicit Input(World& world);

  // Queues an event; it shows from the next input step. A press and release
  // within one frame are seen as a began touch, then an ended one a frame later.
  void Inject(const PointerEvent& event);
  // Typed text and the erase key, for the selected text field.
  void InjectText(const std::string& utf8) { pendingText_ += utf8; }
  void InjectBackspace() { ++pendingBackspaces_; }

  [[nodiscard]] int TouchCount() const { return int(touches_.size()); }
  // Touch `index` (0 is the first finger down); a default touch when out of range.
  [[nodiscard]] Touch GetTouch(int index) const;
  [[nodiscard]] const std::vector<Touch>& Touches() const { return touches_; }
  // The mouse or last finger position, pressed or not.
  [[nodiscard]] Vec2 PointerPosition() const { return pointer_; }
  [[nodiscard]] bool HasPointer() const { return hasPointer_; }
  [[nodiscard]] const std::string& TextThisFrame() const { return text_; }
  [[nodiscard]] int BackspacesThisFrame() const { return backspaces_; }

  // Applies the queued events; the world's input step calls it.
  void BeginFrame();

 private:
  Touch* Find(int fingerId);
  std::vector<Touch> touches_;
  std::vector<PointerEvent> queue_;
  Vec2 pointer_;
  bool hasPointer_ = false;
  std::string pendingText_, text_;
  int pendingBackspaces_ = 0, backspaces_ = 0;
};

// Queues a pointer event at a world (= canvas) point, converted through the
// world's screen; tests of game screens touch objects where they are.
void InjectAtWorld(World& world, PointerEvent::Kind kind, Vec2 worldPoint, int fingerId = 0);

}  // namespace engine
