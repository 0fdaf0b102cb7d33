#pragma once
// FinishPanel: the finish panel after a win (time used, gold won, three
// stars), with the next level, the way home, the badge of affordable room
// items on the home button, the first-win hint, and a pack offer after the
// levels shown as 12, 22, 32 and so on. Its buttons take taps only once the
// stars have played (HeaderUITriple's win sequence switches them on).
//
// Children of its menu (child 0): 1, 2, 3 the stars; 4 the time label;
// 8 the home button; 10 the next-level button; 17 the gold row.
#include <array>
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/label.h"
#include "engine/object.h"
#include "engine/world.h"

namespace play {

class FinishPanel final : public engine::ComponentOf<FinishPanel> {
 public:
  engine::Template NextLevelPanel;
  engine::Template NoHeartPanel;
  engine::Handle<engine::Object> FirstFinishPanel;
  engine::Handle<engine::Object> HomeBTN;
  engine::Handle<engine::Object> CounterOG;
  engine::Handle<engine::Label> BTNCounterText;
  // The three row-pack offers, which the shop supplies; an empty one is skipped.
  inline static std::array<engine::Template, 3> RowPacks;
  // Gem costs in whole-game order, read only where the home gives no prices.
  std::vector<int> Upgradescost{1, 1, 2, 2, 3, 3, 3, 2, 4, 2, 3, 2, 3, 3, 5, 4, 3, 4, 2, 3, 3, 4, 4};

  void NextButton(bool isRebuild);
  void NewLevelPanel();
  void DecorNextButton();
  void CloseStartPanel();
  void FillBTNprogress();
  void CheckForRowPack();

  static void RegisterOperations(engine::OperationTableOf<FinishPanel>& ops);

 private:
  void OnShow() override;
};

// The finish panel template ("NextPanel"), its buttons locked until the stars end.
[[nodiscard]] engine::Template MakeFinishPanel();

}  // namespace play
