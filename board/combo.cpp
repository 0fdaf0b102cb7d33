/*
 * Runs the combo meter and the reward flights that feed the level's counters. UpdateCombo raises
 * Count, then restarts the step animation and the drain; when the drain runs out it sets Count
 * back to 0. Coins and cubes fly separately and report back through landing callbacks, where a
 * coin's worth depends on Count at that moment. The on-the-way counters go up at launch and down
 * at landing, so GoldOnTheWay and CubesOnTheWay can tell what is still due.
 */
#include "board/combo.h"

#include <charconv>
#include <string>

#include "board/combo_rules.h"
#include "board/scene_instance.h"
#include "board/sound_seam.h"
#include "engine/canvas.h"
#include "engine/clip_player.h"
#include "engine/object_tweens.h"
#include "state/collectible_ui.h"
#include "state/game_mode.h"

namespace board {
namespace {

SceneInstance<Combo> g_instance;

// The cube flight's bend and side.
constexpr float kCubeCurve = 8;
constexpr int kCubeDirection = -1;

}  // namespace

Combo* Combo::Instance() { return g_instance.get(); }

void Combo::OnCreate() { g_instance.Offer(*this); }

void PlayClip(engine::Object* object, std::string_view name) {
  // An inactive object is passed over just like a null one.
  if (!object || !object->ActiveInHierarchy()) return;
  if (auto* clips = object->GetComponent<engine::ClipPlayer>()) {
    if (name.empty()) (void)clips->Play();
    else (void)clips->Play(name);
  }
}

engine::Object& SpawnBurst(engine::World& world, const engine::Template& tmpl, engine::Vec3 at, int sortingOrder,
                           float scale) {
  // Bursts sit at the top of the level canvas, not under what made them.
  engine::Object* canvas = world.Find("MainCanvasTriple");
  engine::Object& burst = world.Instantiate(tmpl, canvas);
  burst.GetTransform().SetPosition(at);
  burst.GetTransform().SetEulerAngles({});
  // A group the template already carries is reused, so its order is overwritten rather than a
  // second group added.
  auto* group = burst.GetComponent<engine::SortingGroup>();
  if (!group) group = &burst.AddComponent<engine::SortingGroup>();
  group->sortingOrder = sortingOrder;
  (void)engine::ScaleTo(burst, scale, 0.5f);
  return burst;
}

// The label's text is the only store of the counter, so it must stay a plain number. Parsing stops
// at the first non-digit: "12" gives 12, "1,200" would give 1, and empty or unreadable text gives
// 0.
int Combo::CounterValue(const engine::Label* label) {
  if (!label) return 0;
  int value = 0;
  const std::string& t = label->Text();
  std::from_chars(t.data(), t.data() + t.size(), value);
  return value;
}

void Combo::Raise(engine::Label* label, int by) {
  if (label) label->SetText(std::to_string(CounterValue(label) + by));
}

void Combo::UpdateCombo(int count) {
  if (count <= 0) {
    // Ends the running drain too, which would otherwise go on writing to the bar.
    StopAllRoutines();
    Count = 0;
    if (auto* t = CountText.get()) t->SetText("");
    if (auto* i = image.get()) i->SetActive(false);
    return;
  }
  // Must come before StartDrain, since the drain routine quits at once when Count is 0.
  Count = NextComboCount(Count, count);
  if (auto* i = image.get()) i->SetActive(true);
  if (auto* t = CountText.get()) t->SetText(ComboCountText(count));
  if (auto* mode = state::GameMode::Instance.get()) mode->comboFillAmount = 1;
  // Without this the previous step's drain would keep running beside the new one, and its end
  // would reset Count in the middle of the combo. It also cuts short a CoinArrival that is waiting
  // between its two sounds.
  StopAllRoutines();
  StartRoutine(StepAnimation());
  StartDrain(1);
  const Praise praise = PraiseFor(count);
  if (auto* t = FrontText.get()) t->SetText(std::string(praise.text));
  if (auto* t = BackText.get()) t->SetText(std::string(praise.text));
  PlayComboSound(GetWorld(), praise.sound);
}

void Combo::StartDrain(float fillamount) { StartRoutine(FillAmountOverTime(fillamount)); }

engine::Routine Combo::FillAmountOverTime(float fillamount) {
  if (Count <= 0) co_return;
  engine::Image* fill = fillImage.get();
  // The bar's present fill is passed in so that a pause on the very first tick saves what the
  // player sees: with the bar at 0.4 and a start of 1, 0.4 is saved.
  ComboDrain drain(fillamount, fill ? fill->GetFillAmount() : fillamount);
  bool first = true;
  for (;;) {
    auto* mode = state::GameMode::Instance.get();
    const bool paused = mode && mode->isComboPaused;
    // The first tick passes no time, so the bar starts at exactly `fillamount`.
    const DrainState s = drain.Tick(first ? 0.0f : GetWorld().GetTime().DeltaTime(), paused);
    first = false;
    // Looked up again on each pass, because the image may be gone after a wait.
    if ((fill = fillImage.get())) fill->SetFillAmount(drain.Fill());
    // A pause leaves Count and the labels as they are and stores the fill, so a later StartDrain
    // can carry on from it.
    if (s == DrainState::Paused) {
      if (mode) {
        mode->comboFillAmount = drain.Fill();
        mode->Saving();
      }
      co_return;
    }
    if (s == DrainState::RanOut) break;
    co_await engine::NextFrame();
  }
  Count = 0;
  if (auto* i = image.get()) i->SetActive(false);
  if (auto* t = CountText.get()) t->SetText("");
  if (auto* t = FrontText.get()) t->SetText(std::string(kComboIdleText));
  if (auto* t = BackText.get()) t->SetText(std::string(kComboIdleText));
}

engine::Routine Combo::StepAnimation() {
  PlayClip(Txt.get());
  co_await engine::Seconds(0.05f);
  if (engine::Object* meter = image.get()) {
    SpawnBurst(GetWorld(), Explode, GetTransform().Position(), 70, 10);
    PlayClip(meter);
  }
  co_await engine::Seconds(0.05f);
  PlayClip(Text1.get());
  PlayClip(Text2.get());
}

// With Count at 3, one first coin and two others give 1 + 2 * 2 = 5. The sum changes if Count
// changes before they land.
int Combo::GoldOnTheWay() const {
  return firstCoinsOnTheWay_ * CoinArrivalGold(true, Count) + coinsOnTheWay_ * CoinArrivalGold(false, Count);
}

void Combo::MakeCoin(engine::Object& shelf, bool isSecFinished, bool isFirst) {
  engine::Object* target = CoinBackGround.get();
  if (!target) return;
  engine::Handle<Combo> self = Self();
  // Raised before the flight is created, to be matched by the decrement in the landing callback.
  if (!isSecFinished) ++(isFirst ? firstCoinsOnTheWay_ : coinsOnTheWay_);
  state::CollectibleUI::Create(
      GetWorld(), CoinFlight, &shelf, {}, target->GetTransform().Position(),
      [self, isSecFinished, isFirst] {
        if (isSecFinished) return;
        // The meter may be destroyed during the flight, hence the handle instead of `this`.
        Combo* c = self.get();
        if (!c) return;
        --(isFirst ? c->firstCoinsOnTheWay_ : c->coinsOnTheWay_);
        if (c->GetObject().ActiveInHierarchy()) c->StartRoutine(c->CoinArrival(isFirst));
      },
      0, 1);
}

// Runs on the caller's component because UpdateCombo stops the meter's own routines; a stop during
// the delay would leave the coin counted for good.
engine::Routine Combo::MakeSecCoin(engine::Handle<Combo> combo, engine::Handle<engine::Object> shelf,
                                   bool isSecFinished, bool isFirst) {
  // A counted coin is on its way from now, though it leaves a moment later.
  if (Combo* c = combo.get(); c && !isSecFinished) ++(isFirst ? c->firstCoinsOnTheWay_ : c->coinsOnTheWay_);
  co_await engine::Seconds(kSecondCoinDelay);
  Combo* c = combo.get();
  if (!c) co_return;
  // Hands the count over: MakeCoin raises it again for the flight, so the coin is counted once. If
  // the shelf is gone, the coin is dropped and no longer counted.
  if (!isSecFinished) --(isFirst ? c->firstCoinsOnTheWay_ : c->coinsOnTheWay_);
  if (engine::Object* s = shelf.get()) c->MakeCoin(*s, isSecFinished, isFirst);
}

void Combo::Burst(int sortingOrder) {
  engine::Object* at = CoinBackGround.get();
  if (!at) return;
  engine::Object& burst = SpawnBurst(GetWorld(), CoinExplode, at->GetTransform().Position(), sortingOrder, 10);
  GetWorld().Destroy(burst, 1.0f);
}

engine::Routine Combo::CoinArrival(bool isFirst) {
  Burst(20);
  if (!isFirst && Count >= 2) {
    // Gold is added before the first wait, so stopping this routine can lose only the second sound
    // and burst.
    Raise(CoinText.get(), CoinArrivalGold(isFirst, Count));
    PlayCoinSound(GetWorld(), "sound_MergeFly");
    co_await engine::Seconds(0.1f);
    PlayCoinSound(GetWorld(), "sound_MergeFly");
    co_await engine::Seconds(0.12f);
    Burst(20);
  } else {
    PlayCoinSound(GetWorld(), "sound_MergeFly");
    Raise(CoinText.get(), CoinArrivalGold(isFirst, Count));
  }
}

void Combo::MakeCube(engine::Object& item, engine::Object* destination, bool isSecFinished) {
  engine::Object* target = destination ? destination : CubeBackGround.get();
  if (!target) return;
  engine::Handle<Combo> self = Self();
  if (!isSecFinished) ++cubesOnTheWay_;
  state::CollectibleUI::Create(
      GetWorld(), CubeFlight, &item, {}, target->GetTransform().Position(),
      [self, isSecFinished] {
        Combo* c = self.get();
        if (!c) return;
        // An uncounted cube was not added at launch, so it leaves both this counter and the label
        // alone and only plays its sound.
        if (!isSecFinished) --c->cubesOnTheWay_;
        if (isSecFinished) {
          PlaySound(c->GetWorld(), "end_level_progress2");
          return;
        }
        PlayCoinSound(c->GetWorld(), "sound_cube");
        c->Raise(c->CubeText.get(), 1);
      },
      kCubeCurve, kCubeDirection);
}

}  // namespace board
