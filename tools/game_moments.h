#pragma once
// Drives the real game, from its start-up through the home's play button and
// the level-start panel into a level, to the moments the scene benchmark and
// the redraw test look at. Each frame is the caller's (one step of 1/60 s
// and whatever it draws or measures).
#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/world.h"
#include "state/save_data.h"

namespace tools {

// A player at `level` past the home's first-play tutorial, who was asked
// for a rating and saw the cross-promotion: no popup over the play button.
[[nodiscard]] state::SaveData PlayerAt(int level);
// Buys every item of the home's largest room, in its first look.
void FillLargestRoom(state::SaveData& record);

class GameMoments {
 public:
  GameMoments(engine::World& world, std::function<void()> frame) : world_(world), frame_(std::move(frame)) {}

  // The game started as the app starts it, until its cover lifted off the home.
  [[nodiscard]] bool StartHome();
  // The play button, the start panel's start button, until the level's cover lifted.
  [[nodiscard]] bool EnterLevel();
  // Empties the board but for one shelf, whose front row then holds a
  // triple; it clears in this frame, the level's last clear: the win.
  [[nodiscard]] bool LastClear();
  // The win sequence is over: the finish panel's buttons take taps.
  [[nodiscard]] bool FinishPanelTakesTaps();

  void Frames(int n);
  // Steps until `done` holds, at most `most` frames; true when it held.
  bool FramesUntil(const std::function<bool()>& done, int most);

 private:
  [[nodiscard]] bool Switching();
  // The first object named `name` at any depth below the object `panel`.
  [[nodiscard]] engine::Object* Find(const std::string& panel, const std::string& name);
  engine::World& world_;
  std::function<void()> frame_;
};

}  // namespace tools
