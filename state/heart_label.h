#pragma once
// The heart count and the next-heart countdown of a screen that shows them
// (the home screen): Show() on each show of the screen, Tick() every kTick
// seconds from its first frame. The hearts themselves come from
// HeartController; the countdown runs on game time and asks again when it
// reaches zero. Unlimited hearts end here when their time is up.
#include "engine/handle.h"
#include "engine/label.h"
#include "engine/object.h"

namespace state {

class HeartLabel {
 public:
  static constexpr float kTick = 0.1f;
  // Shown while hearts are full or unlimited.
  static constexpr const char* kFull = "کامل";

  engine::Handle<engine::Label> HeartCountText, HeartTimeText;
  engine::Handle<engine::Object> InfiniteIMG;  // may be unset
  float timeToNextHeart = -1;                  // seconds; -1 until the first show
  bool isEnabled = false;                      // set by each show; the next tick only clears it

  // Asks for the hearts regained while the screen was away and shows the count.
  void Show();
  // One tick of the countdown label.
  void Tick();

 private:
  void SetCount(int hearts);
};

}  // namespace state
