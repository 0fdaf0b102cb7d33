#pragma once
// The heart counter of every screen (the home, the shop tabs, the
// catalogue): the count (or the sign of unlimited hearts) and the countdown
// to the next heart, ticked every 0.1 s. The tick also grants regenerated
// hearts and ends unlimited hearts when their time is up. The first tick
// after a refresh is skipped.
#include <string>

#include "engine/handle.h"
#include "engine/label.h"
#include "engine/object.h"

namespace home {

inline constexpr float kHeartTick = 0.1f;

// "{0:D2}:{1:D2}" of the seconds left; empty when both parts are 0 (the old text stays).
[[nodiscard]] std::string HeartCountdown(float seconds);

// A screen's own counter fields, borrowed for one tick (the home keeps
// them as fields of its panel).
struct HeartCounterFields {
  const engine::Handle<engine::Label>& HeartCountText;
  const engine::Handle<engine::Label>& HeartTimeText;
  const engine::Handle<engine::Object>& InfiniteIMG;
  bool& isEnabled;
  float& timeToNextHeart;
};
// One tick of the counter: the one rule every screen follows.
void TickHeartCounter(const HeartCounterFields& counter);

struct HeartCounter {
  engine::Handle<engine::Label> HeartCountText;
  engine::Handle<engine::Label> HeartTimeText;
  engine::Handle<engine::Object> InfiniteIMG;
  bool isEnabled = false;
  float timeToNextHeart = -1;  // seconds; -1 until first refreshed

  // A show or refresh: the countdown asked anew, then the count.
  void Show();
  void Tick() { TickHeartCounter({HeartCountText, HeartTimeText, InfiniteIMG, isEnabled, timeToNextHeart}); }
};

}  // namespace home
