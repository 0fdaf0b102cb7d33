/*
 * Runs a reward box from its opening to the claim. OnShow resets everything the last run left and
 * starts BoxAnimation, which draws the prize while the box opens and enables the claim button
 * last. The Reveal methods fly the prize pictures in according to PrizeNum, so it must be set
 * before a booster is shown. Claim then grants once and starts the closing animation.
 */
#include "home/rewards/reward_box.h"

#include "engine/clip_player.h"
#include "engine/object_tweens.h"
#include "engine/rect_transform.h"
#include "home/widgets/popups.h"

namespace home {

namespace {
constexpr float kFade = 0.1f;
constexpr float kReveal = 0.5f;
constexpr engine::Vec2 kHidden{0, -720};
constexpr engine::Vec3 kCoinGrown{1.42f, 1.62f, 1};

engine::ClipPlayer* Clips(engine::Object* o) { return o ? o->GetComponent<engine::ClipPlayer>() : nullptr; }

// Both tweens share one duration, so the picture arrives just as it reaches full size.
void FlyTo(engine::Object& picture, engine::Vec2 at, engine::Vec3 scale) {
  engine::AnchorMoveTo(engine::RectOf(picture), at, kReveal);
  engine::ScaleTo(picture, scale, kReveal);
}
}  // namespace

void RewardBox::PlayOn(const engine::Handle<engine::Object>& o, const char* clip) const {
  if (engine::ClipPlayer* clips = Clips(o.get())) {
    if (clip) clips->Play(clip);
    else clips->Play();
  }
}

void RewardBox::OnShow() {
  // Lets a box shown again be claimed again.
  claimed_ = false;
  PlayOn(Option(), "MBPrizeFDefault");
  PlayOn(CoinIMG, "MBPrizeCDefault");
  if (auto* backdrop = GetObject().GetComponent<engine::Graphic>()) {
    // Set clear first, so the fade to black starts from nothing at each show.
    backdrop->color = {0, 0, 0, 0};
    engine::ColorTo(*backdrop, {0, 0, 0, 1}, kFade);
  }
  for (engine::Object* picture : {CoinIMG.get(), Option()}) {
    if (!picture) continue;
    // A tween left from the last show would carry the picture off again after the reset below.
    engine::KillTweens(*picture);
    engine::RectOf(*picture).SetAnchoredPosition(kHidden);
    picture->GetTransform().SetLocalScale({0, 0, 1});
  }
  PrizeNum = kNoPrize;
  if (engine::Button* claim = ClaimBTN.get()) {
    // Active but flat and disabled: the button can play its clip later, yet takes no press before
    // BoxAnimation ends.
    claim->GetTransform().SetLocalScale({0, 0, 1});
    claim->interactable = false;
    claim->GetObject().SetActive(true);
  }
  StartRoutine(BoxAnimation());
}

engine::Routine RewardBox::BoxAnimation() {
  engine::ClipPlayer* box = Box ? Clips(&Box->GetObject()) : nullptr;
  if (Box) Box->sprite = ClosedSprite;
  if (box && box->Play("MistryBoxAward1")) co_await engine::WhilePlaying(*box);
  PlayPrizeSound();
  if (Box) Box->sprite = OpenSprite;
  if (box) box->Play("MistryBoxAward2");
  co_await engine::Seconds(0.1f);
  // Drawn 0.1 s into the opening clip, so the prize appears while the box is still moving; the
  // wait below covers the rest of that clip.
  MistryBoxPrize();
  if (box) co_await engine::WhilePlaying(*box);
  if (box && box->Play("MistryBoxAward3")) co_await engine::WhilePlaying(*box);
  // The claim button comes up only now: the prize has been drawn.
  if (engine::Button* claim = ClaimBTN.get()) {
    if (engine::ClipPlayer* grow = Clips(&claim->GetObject()); grow && grow->Play("MistryBoxAward5"))
      co_await engine::WhilePlaying(*grow);
    // Read again after the wait, as the button may be gone. Full scale is set even when no clip
    // ran, or the button would stay flat.
    if (engine::Button* still = ClaimBTN.get()) {
      still->GetTransform().SetLocalScale({1, 1, 1});
      still->interactable = true;
    }
  }
}

void RewardBox::RevealCoin(const char* count) {
  // A null count leaves the coin text as it is.
  if (CoinText && count) CoinText->SetText(count);
  if (engine::Object* coin = CoinIMG.get()) FlyTo(*coin, {0, 107}, kCoinGrown);
}

void RewardBox::RevealBoth(const char* count) {
  if (CoinText) CoinText->SetText(count);
  if (OptionIMG && PrizeNum >= 0 && PrizeNum < int(Sprites.size())) OptionIMG->sprite = Sprites[size_t(PrizeNum)];
  // Coin and booster stand 144 to either side of the middle; a prize shown alone goes to x = 0.
  if (engine::Object* coin = CoinIMG.get()) FlyTo(*coin, {-144, 107}, kCoinGrown);
  if (engine::Object* option = Option()) FlyTo(*option, {144, 107}, {width[size_t(PrizeNum)], 1.62f, 1});
}

void RewardBox::RevealBooster() {
  if (OptionIMG && PrizeNum >= 0 && PrizeNum < int(Sprites.size())) OptionIMG->sprite = Sprites[size_t(PrizeNum)];
  if (engine::Object* option = Option()) FlyTo(*option, {0, 107}, {width[size_t(PrizeNum)], 1.62f, 1});
}

void RewardBox::Claim() {
  if (claimed_) return;
  // Set before Grant, so a second press cannot grant the prize twice. The grant also comes before
  // the closing animation, so it does not depend on that running to its end.
  claimed_ = true;
  Grant();
  if (engine::Button* claim = ClaimBTN.get()) claim->GetObject().SetActive(false);
  if (auto* backdrop = GetObject().GetComponent<engine::Graphic>()) engine::ColorTo(*backdrop, {0, 0, 0, 0}, kFade);
  StartRoutine(Animations());
}

void RewardBox::Burst(bool prize, int coins) const {
  const HomeLinks& home = Links(GetWorld());
  // Either effect is skipped when its hook is unset, and zero coins give no coin burst.
  if (prize && home.PrizeParticle) home.PrizeParticle();
  if (coins > 0 && home.CoinParticle) home.CoinParticle(coins);
}

}  // namespace home
