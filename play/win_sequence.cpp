// The level header's win: the payment at the moment of the win, and the
// sequence that shows it arriving, up to the finish panel.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "board/combo.h"
#include "board/shelf_pos_in_screen.h"
#include "engine/canvas.h"
#include "engine/clip_player.h"
#include "engine/image.h"
#include "engine/object_tweens.h"
#include "engine/shape_image.h"
#include "state/decor_panel_shared.h"
#include "play/header_ui_triple.h"
#include "play/level_panels.h"
#include "play/magic_wood_option.h"
#include "state/scene_controller.h"
#include "state/audio_controller.h"
#include "state/collectible_ui.h"
#include "state/game_mode.h"

namespace play {

using engine::Object;

namespace {
constexpr int kLastTarget = 11;  // the star walk stops on the last target
constexpr int kBurstOrder = 1000;

engine::ClipPlayer* Clips(Object* o) { return o ? o->GetComponent<engine::ClipPlayer>() : nullptr; }
void Play(Object* o, const char* clip) {
  if (engine::ClipPlayer* c = Clips(o)) c->Play(clip);
}
// Passing NULL_ leaves the clip on the music source untouched, so this only stops it and the same
// track can be started again later.
void StopMusic() {
  if (state::AudioController* audio = state::AudioController::Instance.get())
    if (engine::AudioSource* music = audio->GetAudioSourceOnLoop(state::AudioNames::NULL_)) music->Stop();
}
// A missing object gives the world origin, so a flight aimed at it still runs and its landing
// callback still fires.
engine::Vec3 WorldPos(Object* o) { return o ? o->GetTransform().Position() : engine::Vec3{}; }
}  // namespace

// Both cube payments ask this first, so a CubeTXT on a hidden panel counts as zero cubes whatever
// its text says.
bool HeaderUITriple::CubesShown() const {
  const Object* panel = CubePanel.get();
  return CubeTXT && panel && panel->ActiveInHierarchy();
}

// Must run before WinSequence, which reads paid_ for the balances to animate from. The old Gold
// and Gem are recorded before the additions: with 30 gold and a counter at 12, startGold stays 30
// and mode.Gold becomes 42. Nothing is saved here; the sequence does that.
void HeaderUITriple::PayWin(state::GameMode& mode) {
  paid_.startGold = mode.Gold;
  paid_.startGem = mode.Gem;
  paid_.gold = std::max(0, board::Combo::CounterValue(GoldTXT.get()));
  paid_.cubes = CubesShown() ? std::max(0, board::Combo::CounterValue(CubeTXT.get())) : 0;
  mode.Gold += paid_.gold;
  mode.Gem += 1;
  mode.Cube += paid_.cubes;
}

// Pays only what the counter has gained since the last payment and raises paid to match, so
// repeating the call adds nothing. With 12 paid and 15 shown, the field grows by 3 and paid
// becomes 15. A counter that fell is ignored, never taken back.
void HeaderUITriple::PayLate(int& paid, int shown, int state::GameMode::*field) {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode || shown <= paid) return;
  mode->*field += shown - paid;
  paid = shown;
  mode->Saving();
}

void HeaderUITriple::MakeNextPanel() { StartRoutine(WinSequence()); }

void HeaderUITriple::NextLevel() {
  MagicWoodOption::GlobalReferenceID = -1;
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  // Level moves on before the save and the scene change, so the stored state already points at the
  // next level. With a LevelCount of 100, going from 99 to 100 is the step that sets IsTempPassed.
  mode->Level += 1;
  if (mode->Level >= board::ShelfPosInScreen::LevelCount) mode->IsTempPassed = true;
  mode->Saving();
  if (state::SceneController* scenes = state::SceneController::Find()) scenes->ToDecoreScene(true, false);
}

engine::Routine HeaderUITriple::CountRoutine(int from, int to, engine::Handle<engine::Label> label, float duration) {
  float elapsed = 0;
  // The target text is built once from index, so WinSequence has to settle index before it starts
  // this count.
  const std::string target = "/" + std::to_string(ProgressNum[size_t(index)]);
  while (true) {
    // The label is fetched from its handle again after each frame's wait, because the panel may be
    // closed while the count runs.
    engine::Label* l = label.get();
    if (!l) co_return;
    // The end value is written exactly here, not left to rounding, and a zero duration shows it at
    // once.
    if (elapsed >= duration) {
      l->SetText(std::to_string(to) + target);
      co_return;
    }
    elapsed += GetWorld().GetTime().DeltaTime();
    const float t = std::clamp(duration > 0 ? elapsed / duration : 1.0f, 0.0f, 1.0f);
    // Linear in time and rounded to a whole number: from 0 to 40 over 2 seconds, the label reads
    // 10 after half a second.
    const int value = int(std::nearbyint(float(from) + float(to - from) * t));
    l->SetText(std::to_string(value) + target);
    co_await engine::NextFrame();
  }
}

// Sends one icon per five gold, at most 45, spread evenly over duration. For 40 gold and 1 second
// that is 8 icons, 0.125 seconds apart; the cap takes hold from 225 gold, and fewer than 5 sends
// none. No wait follows the last icon.
engine::Routine HeaderUITriple::MakeStars(engine::Handle<Object> awardPanel, int Count, float duration) {
  const int n = std::min(Count / 5, 45);
  if (Count < 5 || n <= 0) co_return;
  for (int i = 0; i < n; ++i) {
    // Pile and label are looked up anew for each icon, since the panel can go away during the
    // wait; the routine then ends quietly.
    Object* panel = awardPanel.get();
    Object* pile = ChildAt(panel, {2});
    Object* label = ChildAt(panel, {0, 4});
    if (!pile || !label) co_return;
    state::CollectibleUI::Create(GetWorld(), CoinTemplate, pile, {}, WorldPos(label),
                                 [] {
                                   if (state::AudioController* a = state::AudioController::Instance.get())
                                     a->PlayButtonSound(state::AudioNames::sound_MergeFly);
                                 },
                                 0, 1);
    if (i + 1 < n) co_await engine::Seconds(duration / float(n));
  }
}

void HeaderUITriple::StarBurst(Object* star) {
  if (!star) return;
  Play(star, "CongratsStar");
  if (explodeParticle.build) {
    // The burst is parented to the level canvas but placed at the star's world position. Its own
    // canvas overrides sorting, so its draw order does not depend on where it sits in the
    // hierarchy. It is destroyed after 0.6 seconds, just after the 0.5 second growth ends.
    Object& burst = GetWorld().Instantiate(explodeParticle, GetWorld().Find(kLevelCanvas));
    burst.GetTransform().SetPosition(star->GetTransform().Position());
    auto& canvas = burst.AddComponent<engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = kBurstOrder;
    engine::ScaleTo(burst, engine::Vec3{5.5f, 5.5f, 5.5f}, 0.5f);
    GetWorld().Destroy(burst, 0.6f);
  }
  CoinSound(state::AudioNames::sound_starfall2);
}

// Runs in three stages: congratulation panel, award panel, finish panel. Counting, filling and
// flying run as separate routines and tweens beside it, so the fixed waits here are what keep the
// stages in step; changing a clip's or a flight's length means checking the wait that covers it.
engine::Routine HeaderUITriple::WinSequence() {
  engine::World& w = GetWorld();
  co_await engine::Seconds(0.08f);
  PauseLevel();
  StopMusic();
  Object* canvas = w.Find(kLevelCanvas);
  if (Object* congrats = OpenPanel(w, CongratsPanel, canvas)) {
    if (Object* praise = ChildAt(congrats, {0})) {
      if (auto* tint = praise->GetComponent<engine::ShapeImage>())
        engine::ColorTo(*tint, engine::Color{1, 1, 1, 1}, 0.1f);
      Play(praise, "Congrats");
    }
  }
  CoinSound(state::AudioNames::sound_game_win);
  co_await engine::Seconds(0.05f);
  StopMusic();
  co_await engine::Seconds(0.5f);
  co_await engine::Seconds(1.3f);

  // The last clear's coins may have landed since the win was paid.
  PayLate(paid_.gold, std::max(0, board::Combo::CounterValue(GoldTXT.get())), &state::GameMode::Gold);
  // Read after PayLate, so late coins are included both in the bar and in what is added to
  // ReachedGold at the end.
  const int levelGold = paid_.gold;
  int golds = paid_.startGold + levelGold;
  const state::GameMode* mode = state::GameMode::Instance.get();
  index = std::clamp(mode ? mode->DecorProgressIndex : 0, 0, kLastTarget);
  // Walks the old balance plus this win through the targets, subtracting each one passed. With
  // targets 50 and 80 and 60 gold, index moves on by one and 10 is left, shown as 10 of 80. The
  // comparison is strict, so exactly 50 stays on the first target as a full bar. On the last
  // target the remainder may exceed the target.
  while (index < kLastTarget && ProgressNum[size_t(index)] < golds) {
    golds -= ProgressNum[size_t(index)];
    ++index;
  }
  const int target = ProgressNum[size_t(index)];
  CloseLast(canvas);
  Object* award = OpenPanel(w, AwardPanel, canvas);
  if (!award) co_return;
  engine::Handle<Object> awardHandle = award;
  Object* stars = ChildAt(award, {0});
  Object* count = ChildAt(award, {0, 4});
  SetText(count, "0/" + std::to_string(target));
  // Shows the gem count from before the win, although the new gem is already paid; the landing gem
  // raises the text later.
  SetText(ChildAt(award, {1, 2}), std::to_string(paid_.startGem));
  engine::Image* bar = ChildAt(award, {0, 1}) ? ChildAt(award, {0, 1})->GetComponent<engine::Image>() : nullptr;
  if (bar) bar->SetFillAmount(0);
  SetText(ChildAt(award, {2, 0}), std::to_string(golds));
  if (stars) stars->SetActive(true);
  Play(stars, "PogressAnim");
  co_await engine::Seconds(0.7f);

  Object* pile = ChildAt(award, {2});
  if (pile) pile->SetActive(true);
  Play(pile, "CubeAnim");
  co_await engine::Seconds(0.4f);

  PlaySound(state::AudioNames::end_level_progress1);
  // Runs at 40 gold per second within limits: 60 gold takes 1.5 seconds, 80 or more takes 2, and
  // tiny amounts still get 0.1.
  const float duration = std::clamp(float(golds) / 40.0f, 0.1f, 2.0f);
  // The landing callback runs frames later, when this header or the panel may be gone, so it
  // captures handles and not raw pointers.
  engine::Handle<HeaderUITriple> self = Self();
  engine::Handle<engine::Label> countLabel = count ? count->GetComponent<engine::Label>() : nullptr;
  engine::Handle<engine::Image> barHandle = bar;
  engine::Handle<Object> pileHandle = pile;
  // This first icon starts the count and the bar only when it lands, so the numbers do not move
  // before gold arrives. The icons from MakeStars only make a sound on landing.
  state::CollectibleUI::Create(w, CoinTemplate, pile, {}, WorldPos(count),
                               [self, golds, duration, countLabel, barHandle, pileHandle, target] {
                                 if (state::AudioController* a = state::AudioController::Instance.get())
                                   a->PlayButtonSound(state::AudioNames::sound_MergeFly);
                                 HeaderUITriple* h = self.get();
                                 if (!h) return;
                                 h->StartRoutine(h->CountRoutine(0, golds, countLabel, duration));
                                 if (engine::Image* b = barHandle.get())
                                   engine::FillTo(*b, float(golds) / float(target), duration);
                                 // The gold itself was paid at the win; only its arrival shows here.
                                 Play(pileHandle.get(), "CubeAnim2");
                               },
                               0, 1);
  StartRoutine(MakeStars(awardHandle, golds, duration));
  // The extra half second leaves time for the count, which starts later than this wait because the
  // first icon must land first.
  co_await engine::Seconds(duration + 0.5f);

  Play(ChildAt(awardHandle.get(), {0}), "ProgressAnim2");
  co_await engine::Seconds(0.1f);

  Object* gems = ChildAt(awardHandle.get(), {1});
  if (gems) gems->SetActive(true);
  Play(gems, "GemAnim");
  co_await engine::Seconds(0.8f);

  // Taken from the recorded start balance, so the text goes up by exactly one whatever else
  // changes mode.Gem meanwhile.
  const int gemShown = paid_.startGem + 1;
  engine::Handle<Object> gemsHandle = gems;
  state::CollectibleUI::Create(w, GemTemplate, ChildAt(awardHandle.get(), {3}), {}, WorldPos(gems),
                               [gemsHandle, gemShown] {
                                 CoinSound(state::AudioNames::sound_MergeFly);
                                 Play(ChildAt(gemsHandle.get(), {1}), "GemBounce");
                                 SetText(ChildAt(gemsHandle.get(), {2}), std::to_string(gemShown));
                               },
                               10, -1);
  if (CubesShown()) PayLate(paid_.cubes, std::max(0, board::Combo::CounterValue(CubeTXT.get())), &state::GameMode::Cube);
  co_await engine::Seconds(0.3f);

  // The fade lasts 1 second and the following wait 1.1, so the star group is gone before the
  // finish panel opens.
  if (Object* group = ChildAt(awardHandle.get(), {0}))
    if (auto* fade = group->GetComponent<engine::CanvasGroup>()) engine::ColorTo(*fade, engine::Color{1, 1, 1, 0}, 1);
  co_await engine::Seconds(1.1f);

  // PayLate saves only when it finds a difference, so this save is needed to store the win when
  // nothing landed late.
  if (state::GameMode* m = state::GameMode::Instance.get()) m->Saving();
  Object* finish = OpenPanel(w, NextPanel, w.Find(kLevelCanvas));
  if (!finish) co_return;
  engine::Handle<Object> finishHandle = finish;
  const auto row = board::ShelfPosInScreen::LevelRow(Level);
  // A continue or the extra time can make the limit minus the time left fall below zero.
  const float used = std::max(0.0f, (row ? float(row->TimeRe) : 0.0f) - TimeRemaining);
  char time[32];
  // Whole minutes, then the remaining seconds cut down and padded to two digits: a limit of 180
  // with 54.6 left gives 125.4 used, shown as 2:05. Without a level row the limit counts as 0 and
  // the text is 0:00.
  std::snprintf(time, sizeof time, "%d:%02d", int(std::floor(used / 60)), int(std::floor(std::fmod(used, 60.0f))));
  SetText(ChildAt(finish, {0, 4}), time);
  SetText(ChildAt(finish, {0, 17, 0}), "+" + (GoldTXT ? GoldTXT->Text() : std::string("0")));
  StarBurst(ChildAt(finish, {0, 1}));
  co_await engine::Seconds(0.3f);
  StarBurst(ChildAt(finishHandle.get(), {0, 2}));
  co_await engine::Seconds(0.3f);
  Object* third = ChildAt(finishHandle.get(), {0, 3});
  StarBurst(third);
  // Waits for the third star's clip to end before LockButtons is called with false on the menu.
  if (engine::ClipPlayer* clips = Clips(third)) co_await engine::WhilePlaying(*clips);

  if (Object* menu = ChildAt(finishHandle.get(), {0})) LockButtons(*menu, false);
  state::DecorPanelShared::isLevelPassed = true;
  // Adds to the existing value, so wins accumulate; only this level's gold goes in, not the
  // balance held before it.
  state::DecorPanelShared::ReachedGold += levelGold;
}

}  // namespace play
