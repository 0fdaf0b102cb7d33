#pragma once
// The magic wand booster: turns the up to three kinds seen most often on
// the front rows and basket fronts (other than the level's reference kind)
// into the reference kind, everywhere on the board, keeping cubes, and then
// lets every shelf test its front row. Runs by itself once created.
namespace play {

class MagicWoodOption {
 public:
  // The level's reference kind; -1 for none. Drawn by the booster bar at
  // level start when -1; every way out of a level and every level start
  // from a panel sets it back to -1 (the pause menu's exit home and the
  // finish panel's next level excepted), so it may carry into the next level.
  inline static int GlobalReferenceID = -1;
};

}  // namespace play
