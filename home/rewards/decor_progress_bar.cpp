/*
 * Counts the star bar up to its new value and opens the progress box when the count ends on the
 * target. Fillprogress works out the numbers and starts StarAnim, which plays the star and then
 * starts CountRoutine beside the bar's fill. The bar label doubles as state: its count is read
 * back as the start of the next count-up. Gold and index change only in TakeReachedTarget, so a
 * count cut short costs the player nothing.
 */
#include "home/rewards/decor_progress_bar.h"

#include <algorithm>
#include <string>

#include "engine/clip_player.h"
#include "engine/object_tweens.h"
#include "home/widgets/popups.h"
#include "home/widgets/home_sound.h"
#include "state/game_mode.h"

namespace home {

engine::Handle<DecorProgressBar> DecorProgressBar::Instance;

namespace {
// 20 gold count up in 0.5 s; 4 or less take the shortest time and 80 or more the longest.
constexpr float kGoldPerSecond = 40;
constexpr float kShortest = 0.1f, kLongest = 2.0f;
}  // namespace

void DecorProgressBar::OnCreate() {
  if (!Instance) Instance = this;
}

// Hiding stops the count-up's routines; a box still due opens at the next show.
void DecorProgressBar::OnHide() {
  // A stopped CountRoutine never reaches EndBelowTarget, so the flag has to be cleared here.
  counting_ = false;
  if (StarText) StarText->SetText("");  // a count cut short leaves no number behind
}

void DecorProgressBar::OnDestroy() {
  // Only the registered bar clears Instance; destroying a second one leaves the first in place.
  if (Instance.get() == this) Instance.reset();
}

void DecorProgressBar::SetBar(int count, int target, float fill) {
  if (PBarText) PBarText->SetText(std::to_string(count) + "/" + std::to_string(target));
  if (PBarImage) PBarImage->SetFillAmount(fill);
}

// The shared ending when no box opens. The flag drops first, so the rate check already sees
// IsCounting() false.
void DecorProgressBar::EndBelowTarget() {
  counting_ = false;
  HomeButtons(true);
  if (const auto& rate = Links(GetWorld()).CheckForRate) rate();
}

void DecorProgressBar::Fillprogress(int GoldAmount) {
  const state::GameMode* mode = state::GameMode::Instance.get();
  // With nothing to count the ending still runs, as it is what turns the home buttons back on.
  if (!mode || GoldAmount <= 0) {
    EndBelowTarget();
    return;
  }
  const int index = mode->DecorProgressIndex;
  const int target = StarTarget(index);
  if (AllProgressBoxesOpened(index)) {
    // Every box has been opened: the bar stays full and opens nothing more.
    SetBar(target, target, 1);
    EndBelowTarget();
    return;
  }
  int added = GoldAmount;
  int to = mode->Gold;
  // Gold past the target stops the count there. With target 650, gold 700 and a label of
  // "600/650", the star shows 100 and the count ends at 650. Gold equal to the target skips this
  // branch, but `to` is then the target all the same.
  if (target < mode->Gold) {
    added = mode->Gold - std::min(CountBeforeSlash(PBarText ? PBarText->Text() : ""), target);
    to = target;
  }
  if (StarText) StarText->SetText(std::to_string(added));
  // The fill starts from the gold before this addition: 300 gold with 50 just added starts at
  // 250/650.
  if (PBarImage) PBarImage->SetFillAmount(std::clamp(float(mode->Gold - GoldAmount) / float(target), 0.0f, 1.0f));
  const float duration = std::clamp(float(GoldAmount) / kGoldPerSecond, kShortest, kLongest);
  counting_ = true;
  StartRoutine(StarAnim(to, duration));
}

engine::Routine DecorProgressBar::StarAnim(int to, float duration) {
  if (engine::Object* star = Star.get()) {
    star->GetTransform().SetLocalPosition({0, 0, 0});
    star->GetTransform().SetLocalScale({0, 0, 0});
    if (auto* clips = star->GetComponent<engine::ClipPlayer>(); clips && clips->Play())
      co_await engine::WhilePlaying(*clips);
  }
  if (Explosion) Explosion->SetActive(true);
  co_await engine::Seconds(0.2f);
  // Not awaited: the label's count and the fill below run side by side for the same duration,
  // while the explosion keeps its own 0.8 s.
  StartRoutine(CountRoutine(to, duration));
  const state::GameMode* mode = state::GameMode::Instance.get();
  if (PBarImage && mode)
    engine::FillTo(*PBarImage, std::clamp(float(to) / float(StarTarget(mode->DecorProgressIndex)), 0.0f, 1.0f),
                   duration);
  co_await engine::Seconds(0.8f);
  if (Explosion) Explosion->SetActive(false);
}

engine::Routine DecorProgressBar::CountRoutine(int to, float duration) {
  const state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) co_return;
  const int target = StarTarget(mode->DecorProgressIndex);
  // Capped at `to`, so the label never counts downwards.
  const int before = std::min(CountBeforeSlash(PBarText ? PBarText->Text() : ""), to);
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += GetWorld().GetTime().DeltaTime();
    if (PBarText) PBarText->SetText(std::to_string(CountStep(before, to, elapsed / duration)) + "/" +
                                    std::to_string(target));
    co_await engine::NextFrame();
  }
  if (PBarText) PBarText->SetText(std::to_string(to) + "/" + std::to_string(target));
  // The gold being added shows while it counts; afterwards every home screen looks alike.
  if (StarText) StarText->SetText("");
  // Equal both when the gold hits the target exactly and when Fillprogress capped it there.
  if (to != target) {
    EndBelowTarget();
    co_return;
  }
  PlaySound(state::AudioNames::Prize);
  if (engine::Object* box = Box.get())
    if (auto* clips = box->GetComponent<engine::ClipPlayer>(); clips && clips->Play())
      co_await engine::WhilePlaying(*clips);
  // The buttons stay off: the box's claim counts the rest up.
  if (MistryBoxPanel) MistryBoxPanel->SetActive(true);
}

void DecorProgressBar::TakeReachedTarget() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode || !ProgressBoxDue(mode->Gold, mode->DecorProgressIndex)) return;
  // The price must come off before the index moves, or the next target would be charged. 700 gold
  // at index 1 pays 650, keeps 50 and shows "0/900"; the 50 are left for a later count-up.
  mode->Gold -= StarTarget(mode->DecorProgressIndex);
  mode->DecorProgressIndex += 1;
  const int target = StarTarget(mode->DecorProgressIndex);
  if (AllProgressBoxesOpened(mode->DecorProgressIndex)) SetBar(target, target, 1);
  else SetBar(0, target, 0);
}

}  // namespace home
