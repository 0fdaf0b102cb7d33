#pragma once
// The right button column of the home screen: the mystery box button (one
// box for every five levels won) and the cube box button (boxes paid with
// the cubes of won levels), each with its count toward the next box and the
// boxes ready, which the buttons read back to open a box.
//
// Hooks: OnShow plays the idle clips, starts RandomizeAnimations (after 1 s,
// then every 5 s), refreshes both counters and sizes the buttons by level;
// OnHide stops the idle calls.
#include <array>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/label.h"
#include "engine/object.h"
#include "home/rewards/home_rules.h"

namespace home {

class RightMainPanel final : public engine::ComponentOf<RightMainPanel> {
 public:
  engine::Handle<engine::Object> FirstBTN;  // mystery box button; child 2 has a clip
  engine::Handle<engine::Label> FirstText, FirstCountText;
  engine::Handle<engine::Object> SecBTN;  // cube box button; child 2 has a clip
  engine::Handle<engine::Label> SecText, SecCountText;
  engine::Handle<engine::Object> MistryBoxPanel, CubeBoxPanel;
  std::array<engine::Handle<engine::Object>, 2> externalsAnimations;
  std::array<int, 13> NeddedCubes = kNeddedCubes;

  // Refresh the counters; with `isClaim` one box is booked as claimed first, and saved.
  void CountMistryBox(bool isClaim);
  void CountCubeBox(bool isClaim);
  // The claim's bookkeeping without a save: the prize that follows saves it
  // together. The cube box takes its price; false when no cube box is left.
  void BookMistryBox();
  bool BookCubeBox();

  // The two column buttons: open a box when one is ready.
  void MistryBox();
  void Cube();
  void RandomizeAnimations();
  // Every active button of the loaded scenes on or off, without exception; nothing calls it.
  static void EnableDisableBTNS(bool Condition);

  static void RegisterOperations(engine::OperationTableOf<RightMainPanel>& ops);

 private:
  void OnShow() override;
  void OnHide() override;
};

}  // namespace home
