/*
 * Carries out the prize operations on the player state, reached directly or by name. The booster
 * methods pick a GameMode counter and hand it to AddBooster, which grants one, saves, and adds the
 * box's coin bonus through AddCoin. Without a GameMode they grant nothing.
 */
#include "home/rewards/prize_giver.h"

#include <string>

#include "engine/log.h"
#include "engine/random.h"
#include "home/widgets/home_sound.h"
#include "state/game_mode.h"
#include "state/player_limits.h"

namespace home {

bool PrizeGiver::CallFunctionByName(std::string_view functionName, const std::any& parameters) {
  if (Call(functionName, parameters) == engine::CallResult::Done) return true;
  engine::Log::Warning("تابع پیدا نشد: " + std::string(functionName));
  return false;
}

// `count` refers to a field of GameMode itself, so the grant must come before Saving to be part of
// that save. A coin bonus is saved a second time by AddCoin.
void PrizeGiver::AddBooster(int& count) {
  state::Grant(count, 1);
  if (state::GameMode* mode = state::GameMode::Instance.get()) mode->Saving();
  if (coinBonus_ > 0) AddCoin(coinBonus_);
}

void PrizeGiver::AddMagnet() {
  if (state::GameMode* m = state::GameMode::Instance.get()) AddBooster(m->Magnet);
}
void PrizeGiver::AddMagic() {
  if (state::GameMode* m = state::GameMode::Instance.get()) AddBooster(m->MagicWood);
}
void PrizeGiver::AddFreeze() {
  if (state::GameMode* m = state::GameMode::Instance.get()) AddBooster(m->Freeze);
}
void PrizeGiver::AddShuffle() {
  if (state::GameMode* m = state::GameMode::Instance.get()) AddBooster(m->Shuffle);
}
void PrizeGiver::AddExtraMagnet() {
  if (state::GameMode* m = state::GameMode::Instance.get()) AddBooster(m->ExtraMagnetC);
}
void PrizeGiver::AddExtraTime() {
  if (state::GameMode* m = state::GameMode::Instance.get()) AddBooster(m->ExtraTimeC);
}

void PrizeGiver::AddCoin(int Amount) {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  state::Grant(mode->Coin, Amount);
  mode->Saving();
}

int PrizeGiver::Draw(const std::vector<int>& table) {
  // An empty table has no index to draw. An entry listed twice is twice as likely: {0, 0, 6} gives
  // 0 two times in three.
  if (table.empty()) return kNoPrize;
  return table[size_t(engine::Random::Range(0, int(table.size())))];
}

void PrizeGiver::PlayPrizeSound() const { PlaySound(PrizeSounds[size_t(engine::Random::Range(0, 2))]); }

}  // namespace home
