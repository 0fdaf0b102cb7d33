#pragma once
// The fortune wheel popup: one spin draws one of eight slices with equal
// chance, turns the disk six to nine times round onto it with a small swing
// back, grants the slice's prize and closes. The wheel's cooldown restarts
// when the spin completes.
#include <array>
#include <functional>

#include "engine/button.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace state {
class GameMode;
}

namespace home {

inline constexpr int kWheelSlices = 8;
inline constexpr float kSliceDegrees = 45;
inline constexpr int kUnlimitedHeartSlice = 4;

// Grants slice `slice`'s prize (no save); false for a slice off the wheel.
bool GrantSlice(state::GameMode& mode, int slice);

class FortuneWheel final : public engine::ComponentOf<FortuneWheel> {
 public:
  engine::Handle<engine::Object> Pointer;
  engine::Handle<engine::Object> Gifts;  // child i holds slice i's prize clip as its child 0
  engine::Handle<engine::Button> CloseBtn;
  bool isRotating = false;

  void Rotate();
  void ClosePanel();

  static void RegisterOperations(engine::OperationTableOf<FortuneWheel>& ops);

 private:
  void Spun(int slice);
  engine::Routine Win(int slice);
};

}  // namespace home
