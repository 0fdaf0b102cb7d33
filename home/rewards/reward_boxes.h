#pragma once
// The four reward box panels of the home scene.
//   MistryBoxPanel  one for every five levels won: a booster and 5 coins, or 10 coins
//   CubeBoxPanel    paid with cubes: a booster and 10 coins
//   ProgressBox     at each star target: a booster or timed extra alone, or 20 coins
//   InviteBoxPanel  after the invitation share: 10 coins, no draw
#include <functional>
#include <vector>

#include "home/rewards/reward_box.h"

namespace home {

class MistryBoxPanel final : public engine::ComponentOf<MistryBoxPanel, RewardBox> {
 public:
  static inline const std::vector<int> kTable{0, 1, 2, 3, kCoinPrize};
  MistryBoxPanel() { coinBonus_ = 5; }
  static void RegisterOperations(engine::OperationTableOf<MistryBoxPanel>& ops);

 private:
  void MistryBoxPrize() override;
  void Grant() override;
  engine::Routine Animations() override;
};

class CubeBoxPanel final : public engine::ComponentOf<CubeBoxPanel, RewardBox> {
 public:
  static inline const std::vector<int> kTable{0, 1, 2, 3};
  CubeBoxPanel() { coinBonus_ = 10; }
  static void RegisterOperations(engine::OperationTableOf<CubeBoxPanel>& ops);

 private:
  void MistryBoxPrize() override;
  void Grant() override;
  engine::Routine Animations() override;
};

class ProgressBox final : public engine::ComponentOf<ProgressBox, RewardBox> {
 public:
  static inline const std::vector<int> kTable{0, 1, 2, 3, 4, 5, kCoinPrize};
  ProgressBox() { FuncNames = kProgressOps; }
  static void RegisterOperations(engine::OperationTableOf<ProgressBox>& ops);

 private:
  void MistryBoxPrize() override;
  void Grant() override;
  engine::Routine Animations() override;
};

class InviteBoxPanel final : public engine::ComponentOf<InviteBoxPanel, RewardBox> {
 public:
  // Restarts the invitation countdown of the left column (the social code sets it).
  std::function<void()> RestartInviteCountdown;
  static void RegisterOperations(engine::OperationTableOf<InviteBoxPanel>& ops);

 private:
  void MistryBoxPrize() override;
  void Grant() override;
  engine::Routine Animations() override;
};

}  // namespace home
