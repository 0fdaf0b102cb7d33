#pragma once
// What every reward box shares: the prize operations, each a method called
// by its name from the box's compiled list, and the call by name itself.
// An unknown name logs "تابع پیدا نشد: " with the name and grants nothing.
#include <any>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/operations.h"
#include "state/audio_names.h"

namespace home {

// Prize indices: 0 magnet, 1 magic wand, 2 freeze, 3 shuffle, 4 extra magnet,
// 5 extra time, 6 coins only; -1 before a draw.
inline constexpr int kNoPrize = -1;
inline constexpr int kCoinPrize = 6;

inline const std::vector<std::string> kBoosterOps{"AddMagnet", "AddMagic", "AddFreeze", "AddShuffle"};
inline const std::vector<std::string> kProgressOps{"AddMagnet", "AddMagic",       "AddFreeze",
                                                   "AddShuffle", "AddExtraMagnet", "AddExtraTime"};
// How far the booster picture grows along x, by prize index.
inline const std::vector<float> kBoosterWidths{1.195f, 1.06f, 1.524f, 1.6f, 1.58f, 1.5f};

class PrizeGiver : public engine::Component {
 public:
  std::vector<std::string> FuncNames = kBoosterOps;
  std::vector<float> width = kBoosterWidths;
  std::array<state::AudioNames, 2> PrizeSounds{state::AudioNames::PrizeChest, state::AudioNames::PrizeChestProgress};
  int PrizeNum = kNoPrize;

  // Calls the prize operation `functionName` with `parameters` (empty for none).
  // False, with the warning logged, when this box has no such operation.
  bool CallFunctionByName(std::string_view functionName, const std::any& parameters = {});

  // Each adds to the player state and saves; the booster ones then add the
  // box's coin bonus (none in the progress box).
  void AddMagnet();
  void AddMagic();
  void AddFreeze();
  void AddShuffle();
  void AddExtraMagnet();
  void AddExtraTime();
  void AddCoin(int Amount);

  // A uniform draw over `table`.
  [[nodiscard]] static int Draw(const std::vector<int>& table);
  // One of the two prize sounds, at random.
  void PlayPrizeSound() const;

 protected:
  PrizeGiver() = default;
  PrizeGiver(const PrizeGiver&) = default;
  int coinBonus_ = 0;

 private:
  void AddBooster(int& count);
};

// Registers the prize operations on a box type (called from its RegisterOperations).
template <class D>
void RegisterPrizeOperations(engine::OperationTableOf<D>& ops) {
  ops.Add("AddMagnet", &PrizeGiver::AddMagnet);
  ops.Add("AddMagic", &PrizeGiver::AddMagic);
  ops.Add("AddFreeze", &PrizeGiver::AddFreeze);
  ops.Add("AddShuffle", &PrizeGiver::AddShuffle);
  ops.Add("AddExtraMagnet", &PrizeGiver::AddExtraMagnet);
  ops.Add("AddExtraTime", &PrizeGiver::AddExtraTime);
  ops.Add("AddCoin", &PrizeGiver::AddCoin);
}

}  // namespace home
