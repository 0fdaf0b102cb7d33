// After a won level: a coin flies from the play button to the box button and
// the star bar counts up the gold won since it last counted.
#include "engine/canvas.h"
#include "engine/clip_player.h"
#include "engine/object_tweens.h"
#include "engine/particle_system.h"
#include "home/decor_panel.h"
#include "home/rewards/decor_progress_bar.h"
#include "state/collectible_ui.h"

namespace home {

namespace {
// Above kPopupOrder (125), so the burst also clears the play and room buttons, which never go past
// 121.
constexpr int kLandingBurstOrder = 130;
}  // namespace

// ReachedGold and the pending flag are touched only after the one-second wait. From there the body
// has no further wait, so a hide comes either before the hand-over, with the gold still intact for
// the replay, or after all of it.
engine::Routine DecorPanel::LevelPassed() {
  co_await engine::Seconds(1);
  engine::Object* play = GoToTripleBTN.get();
  engine::Object* box = MistryBoxBTN.get();
  if (play && box && HomeCoin.build) {
    engine::Handle<engine::Object> target = box;
    engine::Handle<DecorPanel> self = this;
    // The flight is not awaited, so the bar below starts its count without waiting for the coin.
    // The callback runs later and captures handles instead of pointers, because the panel or the
    // box may be destroyed by then.
    state::CollectibleUI::Create(GetWorld(), HomeCoin, play, {0, 0, 0}, box->GetTransform().Position(),
                                 [self, target] {
                                   DecorPanel* panel = self.get();
                                   engine::Object* landed = target.get();
                                   if (!panel || !landed) return;
                                   if (landed->ChildCount() > 2)
                                     if (auto* clips = landed->Child(2)->GetComponent<engine::ClipPlayer>()) clips->Play();
                                   if (!panel->Explode.build) return;
                                   engine::Object* canvas = panel->GetObject().Parent();
                                   engine::Object& burst = panel->GetWorld().Instantiate(panel->Explode, canvas);
                                   burst.GetTransform().SetPosition(landed->GetTransform().Position());
                                   burst.GetTransform().SetLocalEulerAngles({0, 0, 0});
                                   burst.AddComponent<engine::SortingGroup>().sortingOrder = kLandingBurstOrder;
                                   engine::ScaleTo(burst, 8.0f, 0.5f);
                                   if (auto* effect = burst.GetComponent<engine::ParticleSystem>()) effect->Play();
                                 },
                                 0, 1);
  }
  // The buttons go off before the count starts, since it is the bar that switches them on again.
  EnableDisableBTNS(false);
  if (DecorProgressBar* bar = DecorProgressBar::Instance.get()) {
    bar->Fillprogress(ReachedGold);
  } else {
    EnableDisableBTNS(true);  // no bar to switch them back on
  }
  // Cleared only once the bar has been given the amount; clearing it earlier would make the count
  // start from zero gold.
  ReachedGold = 0;
  levelPassedPending_ = false;
}

}  // namespace home
