/*
 * Each box supplies the steps its base class leaves open: MistryBoxPrize settles and shows the
 * prize, Grant books and pays it, and Animations plays the closing and hides Panel. In the three
 * boxes that draw, PrizeNum carries the result from the first step to the other two, so the draw
 * has to come first. Amounts stand in more than one place, in the revealed text, the grant and the
 * burst, and have to be changed together.
 */
#include "home/rewards/reward_boxes.h"

#include "engine/clip_player.h"
#include "engine/wall_clock.h"
#include "home/rewards/decor_progress_bar.h"
#include "home/rewards/right_main_panel.h"
#include "state/game_mode.h"

namespace home {

namespace {
// kCubeCoins feeds the burst alone; the other three are also what Grant adds to the coins when it
// pays plain coins.
constexpr int kMistryCoins = 10, kCubeCoins = 10, kProgressCoins = 20, kInviteCoins = 10;

engine::ClipPlayer* Clips(engine::Object* o) { return o ? o->GetComponent<engine::ClipPlayer>() : nullptr; }

// Plays the default clip of `o` and waits until it stops.
engine::RoutineAwait WhileDefaultPlays(engine::Object* o) {
  engine::ClipPlayer* clips = Clips(o);
  // A condition that already holds ends the wait at once, so a box without the picture or the clip
  // still reaches its burst and gets hidden.
  if (!clips || !clips->Play()) return engine::Until([] { return true; });
  return engine::WhilePlaying(*clips);
}
engine::RoutineAwait WhileClipPlays(engine::Object* o, const char* clip) {
  engine::ClipPlayer* clips = Clips(o);
  if (!clips || !clips->Play(clip)) return engine::Until([] { return true; });
  return engine::WhilePlaying(*clips);
}
// The bound is inclusive: with last 3, prizes 0 to 3 pass, and -1 for no draw does not.
bool IsBooster(int prize, int last) { return prize >= 0 && prize <= last; }
}  // namespace

void MistryBoxPanel::RegisterOperations(engine::OperationTableOf<MistryBoxPanel>& ops) {
  RegisterPrizeOperations(ops);
  ops.Add("Claim", &RewardBox::Claim);
  ops.Add("MoreClaim", &RewardBox::MoreClaim);
}

void MistryBoxPanel::MistryBoxPrize() {
  PrizeNum = Draw(kTable);
  // The texts repeat amounts kept elsewhere: 10 is kMistryCoins, 5 the coinBonus_ set in the
  // constructor.
  if (PrizeNum == kCoinPrize) RevealCoin("×10");
  else RevealBoth("×5");
}

void MistryBoxPanel::Grant() {
  if (RightMainPanel) RightMainPanel->BookMistryBox();
  // Testing for no draw keeps -1 out of the cast below, where size_t would turn it into a huge
  // index; the table leaves 0 to 3 for FuncNames.
  if (PrizeNum > 3 || PrizeNum == kNoPrize) AddCoin(kMistryCoins);
  else CallFunctionByName(FuncNames[size_t(PrizeNum)]);
}

engine::Routine MistryBoxPanel::Animations() {
  // The box is already booked by now, so this refreshes the labels with false; true would book a
  // second one.
  if (RightMainPanel) RightMainPanel->CountMistryBox(false);
  const bool coins = PrizeNum == kCoinPrize || PrizeNum == kNoPrize;
  PlayOn(CoinIMG, coins ? "MBPrizeC" : "MBPrizeC 1");
  co_await WhileDefaultPlays(Option());
  Burst(IsBooster(PrizeNum, 3), coins ? kMistryCoins : coinBonus_);
  co_await engine::Seconds(0.3f);
  if (Panel) Panel->SetActive(false);
}

void CubeBoxPanel::RegisterOperations(engine::OperationTableOf<CubeBoxPanel>& ops) {
  RegisterPrizeOperations(ops);
  ops.Add("Claim", &RewardBox::Claim);
}

void CubeBoxPanel::MistryBoxPrize() {
  PrizeNum = Draw(kTable);
  RevealBoth("×10");
}

void CubeBoxPanel::Grant() {
  // No cubes booked, no prize: a box opened past the last one grants nothing.
  if (!RightMainPanel || !RightMainPanel->BookCubeBox()) return;
  if (PrizeNum >= 0 && PrizeNum < int(FuncNames.size())) CallFunctionByName(FuncNames[size_t(PrizeNum)]);
}

engine::Routine CubeBoxPanel::Animations() {
  if (RightMainPanel) RightMainPanel->CountCubeBox(false);
  PlayOn(CoinIMG, "MBPrizeC 1");
  co_await WhileDefaultPlays(Option());
  // No booster test is needed, as kTable holds nothing but 0 to 3.
  Burst(true, kCubeCoins);
  co_await engine::Seconds(0.3f);
  if (Panel) Panel->SetActive(false);
}

void ProgressBox::RegisterOperations(engine::OperationTableOf<ProgressBox>& ops) {
  RegisterPrizeOperations(ops);
  ops.Add("Claim", &RewardBox::Claim);
  ops.Add("MoreClaim", &RewardBox::MoreClaim);
}

void ProgressBox::MistryBoxPrize() {
  PrizeNum = Draw(kTable);
  if (PrizeNum == kCoinPrize) RevealCoin(nullptr);
  else RevealBooster();
}

void ProgressBox::Grant() {
  // The target comes off the gold only now, in the same save as the prize.
  if (DecorProgressBar* bar = DecorProgressBar::Instance.get()) bar->TakeReachedTarget();
  // The constructor put kProgressOps into FuncNames, so 0 to 5 name this box's operations, two
  // more than the other drawing boxes use.
  if (PrizeNum > 5 || PrizeNum == kNoPrize) AddCoin(kProgressCoins);
  else CallFunctionByName(FuncNames[size_t(PrizeNum)]);
}

engine::Routine ProgressBox::Animations() {
  const bool coins = PrizeNum == kCoinPrize || PrizeNum == kNoPrize;
  PlayOn(CoinIMG, coins ? "MBPrizeC" : "MBPrizeC 1");
  co_await WhileClipPlays(Option(), "MBPrizeF");
  // A booster comes without coins here, so its burst carries 0; the coin prize carries 20.
  Burst(IsBooster(PrizeNum, 5), PrizeNum == kCoinPrize ? kProgressCoins : 0);
  co_await engine::Seconds(0.3f);
  // The bar goes on with the gold left over.
  if (DecorProgressBar* bar = DecorProgressBar::Instance.get())
    if (const state::GameMode* mode = state::GameMode::Instance.get()) bar->Fillprogress(mode->Gold);
  if (Panel) Panel->SetActive(false);
}

void InviteBoxPanel::RegisterOperations(engine::OperationTableOf<InviteBoxPanel>& ops) {
  RegisterPrizeOperations(ops);
  ops.Add("Claim", &RewardBox::Claim);
}

void InviteBoxPanel::MistryBoxPrize() { RevealCoin("×10"); }

void InviteBoxPanel::Grant() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  mode->isInviteGot = false;
  mode->InviteTime = engine::WallClock::Now();
  mode->Coin += kInviteCoins;
  mode->Saving();
  // Called after InviteTime is stored, so a countdown that reads it sees the new start. An unset
  // std::function would throw when called, hence the test.
  if (RestartInviteCountdown) RestartInviteCountdown();
}

engine::Routine InviteBoxPanel::Animations() {
  // The wait is on the coin picture, since this box has no OptionIMG to time the closing by.
  co_await WhileClipPlays(CoinIMG.get(), "MBPrizeC");
  Burst(true, kInviteCoins);
  co_await engine::Seconds(0.3f);
  if (Panel) Panel->SetActive(false);
}

}  // namespace home
