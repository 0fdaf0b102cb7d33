/*
 * Draws a prize at random and grants it at once by calling a prize operation by name. Booster
 * turns a prize index into a name from FuncNames, and CallFunctionByName runs what
 * RegisterOperations put in the table under that name. Coins go through the same call, with the
 * amount as its parameter.
 */
#include "home/rewards/prize.h"

#include <any>

#include "engine/clip_player.h"
#include "engine/object.h"
#include "engine/random.h"

namespace home {

namespace {
constexpr int kBoosterCount = 4;
constexpr int kMistryCoins = 10, kMistryBonus = 5, kMainCoins = 20, kEndDecorCoins = 10;
}  // namespace

engine::Handle<Prize> Prize::Instance;

void Prize::RegisterOperations(engine::OperationTableOf<Prize>& ops) {
  RegisterPrizeOperations(ops);
  ops.Add("VideoPrize", &Prize::VideoPrize);
  ops.Add("MistryBoxPrize", &Prize::MistryBoxPrize);
  ops.Add("MainPrize", &Prize::MainPrize);
  ops.Add("EndDecorPrize", &Prize::EndDecorPrize);
}

void Prize::OnCreate() {
  if (!Instance) Instance = this;
}

void Prize::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

// `prize` must be an index into FuncNames; nothing checks it here.
void Prize::Booster(int prize) { CallFunctionByName(FuncNames[size_t(prize)]); }

void Prize::VideoPrize() { Booster(engine::Random::Range(0, kBoosterCount)); }

void Prize::MistryBoxPrize() {
  // The table holds four boosters and the coin prize once each, so coins alone come up one time in
  // five.
  const int prize = Draw(kMistryTable);
  if (prize == kCoinPrize) {
    CallFunctionByName("AddCoin", std::any(kMistryCoins));
    return;
  }
  isShowingTxt = true;
  Booster(prize);
  CallFunctionByName("AddCoin", std::any(kMistryBonus));
}

void Prize::MainPrize() {
  // The + 1 takes in kCoinPrize itself, as Range leaves out its upper bound: 0 to 6, seven
  // outcomes.
  const int prize = engine::Random::Range(0, kCoinPrize + 1);
  if (prize == kCoinPrize) CallFunctionByName("AddCoin", std::any(kMainCoins));
  else Booster(prize);
}

void Prize::EndDecorPrize() {
  isShowingTxt = true;
  Booster(engine::Random::Range(0, kBoosterCount));
  CallFunctionByName("AddCoin", std::any(kEndDecorCoins));
}

engine::Routine Prize::ShowText(std::string text) {
  co_await engine::Until([this] { return !isShowingTxt; });
  engine::Label* label = PrizeText.get();
  if (!label) co_return;
  label->SetText(text);
  engine::Object& shown = label->GetObject();
  shown.SetActive(true);
  if (auto* clips = shown.GetComponent<engine::ClipPlayer>(); clips && clips->Play())
    co_await engine::WhilePlaying(*clips);
  // The handle is read again because the label may have gone while the clip played.
  if (engine::Label* still = PrizeText.get()) still->GetObject().SetActive(false);
  isShowingTxt = false;
}

}  // namespace home
