#pragma once
// Prizes granted at once, without a box panel: the same prize operations as
// the boxes, called by their names. No screen calls it yet; it is there for
// a button to bind (a video reward, a box's prize, the end of the rooms).
#include <string>

#include "engine/handle.h"
#include "engine/label.h"
#include "engine/routine.h"
#include "home/rewards/prize_giver.h"

namespace home {

class Prize final : public engine::ComponentOf<Prize, PrizeGiver> {
 public:
  // The prize operations by prize index, the coins last.
  static inline const std::vector<std::string> kPrizeOps{"AddMagnet",      "AddMagic",     "AddFreeze", "AddShuffle",
                                                         "AddExtraMagnet", "AddExtraTime", "AddCoin"};
  static inline const std::vector<int> kMistryTable{0, 1, 2, 3, kCoinPrize};

  static engine::Handle<Prize> Instance;  // the first one created
  engine::Handle<engine::Label> PrizeText;  // shown with its clip by ShowText
  bool isShowingTxt = false;

  Prize() { FuncNames = kPrizeOps; }

  // One of the four boosters.
  void VideoPrize();
  // 10 coins, or a booster and 5 coins.
  void MistryBoxPrize();
  // 20 coins, or one booster or timed extra alone.
  void MainPrize();
  // One of the four boosters and 10 coins.
  void EndDecorPrize();
  // Waits while isShowingTxt is set, then shows `text` for one run of its
  // clip and clears the flag. Start it on this component (StartRoutine).
  engine::Routine ShowText(std::string text);

  static void RegisterOperations(engine::OperationTableOf<Prize>& ops);

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void Booster(int prize);
};

}  // namespace home
