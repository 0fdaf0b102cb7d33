/*
 * Runs one timed freeze of the level. The first frame pauses the level, takes the booster button
 * out of use and starts Handling, which gives the timer its icy look, waits, plays the warning
 * clips and puts the normal look back. Removal is scheduled separately, and OnDestroy then lifts
 * the pause unless something else holds the level. FrozenLook keeps a flag, so Handling and
 * OnDestroy can both ask for the normal look. MakeFreezeTemplate builds the overlay object that
 * carries the component.
 */
#include "play/freeze_option.h"

#include <algorithm>

#include "engine/art.h"
#include "engine/bitmap.h"

#include "engine/animation_clip.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/clip_player.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/object_tweens.h"
#include "engine/rect_transform.h"
#include "engine/shape_image.h"
#include "play/booster_kit.h"
#include "state/game_mode.h"
#include "state/ui_kit.h"

namespace play {

namespace {

// The two waits add up to 20 + 9.9 = 29.9 s, just under kRunSeconds, so Handling reaches its last
// lines before the object is removed at 30 s. Lengthening either wait means raising kRunSeconds
// too.
constexpr float kFrozenSeconds = 20;
constexpr float kWarningSeconds = 9.9f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kFrozenFontSize = 62;
constexpr float kNormalFontSize = 52;


// A null material takes the grey off again. A button without an icon child or Image is left as it
// is.
void SetIcon(engine::Object* button, std::shared_ptr<engine::Material> material) {
  if (engine::Object* icon = ChildAt(button, kIcon))
    if (auto* image = icon->GetComponent<engine::Image>()) image->material = std::move(material);
}

// Icy edges around a clear middle, stretched over the level.
engine::Sprite Frost() {
  constexpr int w = 54, h = 96;
  constexpr float kEdge = 6;
  auto bm = std::make_shared<engine::Bitmap>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Distance in pixels to the nearest border, 0 on the border itself.
      const float edge = float(std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y)));
      // Strength falls from 1 on the border to 0 at six pixels in; three pixels in gives 0.5.
      const float a = std::clamp(1 - edge / kEdge, 0.0f, 1.0f);
      // The specks follow from the coordinates alone, so every build gives the same picture. The
      // 0.3 limit keeps them within the outer five pixels.
      const bool speck = a > 0.3f && (x * 7 + y * 13) % 23 == 0;
      // Squaring thins the ice quickly: half strength gives alpha 37, not 75. The highest sum is
      // 150 + 60 = 210, which still fits a byte.
      bm->Set(x, y, {uint8_t(speck ? 255 : 205), uint8_t(speck ? 255 : 235), 255, uint8_t(a * a * 150 + (speck ? 60 : 0))});
    }
  return engine::Sprite::Of(bm);
}

}  // namespace

void FreezeOption::OnFirstFrame() {
  engine::World& world = GetWorld();
  FreezeBTN = world.Find("FrizzBTN");
  PlaySound(state::AudioNames::sound_freeze);
  TimerbBackgound = world.Find("TimerBackGround");
  state::GameMode* mode = state::GameMode::Instance.get();
  // A material set beforehand wins over the game mode's.
  if (!GrayMaterial && mode) GrayMaterial = mode->GrayMateril;
  if (engine::Object* button = FreezeBTN.get()) {
    if (auto* b = button->GetComponent<engine::Button>()) b->interactable = false;
    SetIcon(button, GrayMaterial);
    ShowChild(button, kLock, false);
    ShowChild(button, kCountBadge, false);
    ShowChild(button, kBuyBadge, false);
  }
  // HeaderUITriple::TimerClock returns early while this is set, which is what stops the countdown.
  if (mode) mode->isGamePaused = true;
  StartRoutine(Handling());
  world.Destroy(GetObject(), kRunSeconds);
}

// Does nothing when the look is already as asked, so a repeated call cannot save the icy colour as
// the normal one.
void FreezeOption::FrozenLook(bool frozen) {
  engine::Object* bg = TimerbBackgound.get();
  if (!bg || frozen == frozenLook_) return;
  // The child numbers follow the order in which CreateHeader builds the timer: 0 is the clock
  // icon, 1 the time label, 2 the ice. Reordering them there breaks this method.
  ShowChild(bg, 0, !frozen);
  if (engine::Object* label = ChildAt(bg, 1)) {
    if (auto* text = label->GetComponent<engine::Label>()) {
      text->SetFontSize(frozen ? kFrozenFontSize : kNormalFontSize);
      text->EditStyle().bold = frozen;
    }
    ShowChild(label, 0, frozen);
  }
  if (auto* image = bg->GetComponent<engine::Image>()) image->sprite = frozen ? NEWBackground : OLDBackground;
  // A drawn background has no sprites to swap: it turns icy instead.
  if (auto* face = bg->GetComponent<engine::ShapeImage>()) {
    // The colour has to be saved before the next line overwrites it, or there is nothing to go
    // back to.
    if (frozen && !frozenLook_) normalColor_ = face->color;
    face->color = frozen ? engine::Color{0.25f, 0.55f, 0.85f, 0.95f} : normalColor_;
  }
  frozenLook_ = frozen;
  ShowChild(bg, 2, frozen);
}

engine::Routine FreezeOption::Handling() {
  FrozenLook(true);
  // Neither tween is awaited, so the fade and the growing flake run inside the 20 s wait and do
  // not lengthen it.
  if (auto* image = GetObject().GetComponent<engine::Image>()) (void)engine::ColorTo(*image, engine::Color{1, 1, 1, 1}, kFadeSeconds);
  if (engine::Object* child = ChildAt(&GetObject(), 0)) (void)engine::ScaleTo(*child, 1, kFadeSeconds);
  co_await engine::Seconds(kFrozenSeconds);
  if (auto* clips = GetObject().GetComponent<engine::ClipPlayer>()) clips->Play();
  engine::Object* bg = TimerbBackgound.get();
  if (auto* clips = bg ? bg->GetComponent<engine::ClipPlayer>() : nullptr) clips->Play();
  co_await engine::Seconds(kWarningSeconds);
  // The handle is read again after each wait, since the timer may have gone in the meantime.
  bg = TimerbBackgound.get();
  if (auto* clips = bg ? bg->GetComponent<engine::ClipPlayer>() : nullptr) clips->Stop();
  // A panel or another booster holds the buttons off: the freeze's own button stays with them.
  if (!LevelHeld(GetWorld()) && !BoardBoosterRunning(GetWorld()))
    if (engine::Object* button = FreezeBTN.get())
      if (auto* b = button->GetComponent<engine::Button>()) b->interactable = true;
  FrozenLook(false);
}

// Also covers a freeze that ends before Handling does: FrozenLook(false) then has real work, while
// after a full run it returns at once.
void FreezeOption::OnDestroy() {
  engine::World& world = GetWorld();
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  engine::Object* button = world.Find("FrizzBTN");
  if (button) SetIcon(button, nullptr);
  FrozenLook(false);
  // Only the freeze's own stop ends here; a panel, the win or a running
  // booster keeps the level as it holds it, and lets go of it itself.
  if (LevelHeld(world) || BoardBoosterRunning(world)) {
    if (button) SetIcon(button, mode->GrayMateril);
    return;
  }
  mode->isGamePaused = false;
  mode->DisableButtonsWithTag(kOptionTag, true);
  // While the scene is going away, the badges are left alone.
  if (!GetObject().IsSceneLoaded() || !button) return;
  ShowChild(button, kLock, false);
  // Exactly one badge shows: the count with at least one freeze left, the buy badge at 0.
  ShowChild(button, kCountBadge, mode->Freeze > 0);
  ShowChild(button, kBuyBadge, mode->Freeze <= 0);
}

engine::Template MakeFreezeTemplate() {
  return {"FrozenIMG", [](engine::Object& root) {
            engine::World& w = root.GetWorld();
            engine::RectOf(root).Stretch();
            auto& canvas = root.AddComponent<engine::Canvas>();
            canvas.overrideSorting = true;
            canvas.sortingOrder = 4;
            // A frosty edge over the whole level, faded in; the board stays playable through it.
            auto& frost = root.AddComponent<engine::Image>();
            frost.sprite = Frost();
            frost.color = {1, 1, 1, 0};
            frost.raycastTarget = false;
            engine::Image& flake = state::ui::Picture(w, "Flake", "freeze", root, {260, 260}, {0, 560});
            flake.color = {1, 1, 1, 0.9f};
            flake.GetObject().GetTransform().SetLocalScale({0.2f, 0.2f, 0.2f});
            root.AddComponent<FreezeOption>();
            auto& clips = root.AddComponent<engine::ClipPlayer>();
            engine::AnimationClip warn("FreezeEnding", true);
            // The track names the child, so "Flake" must match the picture's name above. The curve
            // starts and ends at 0.9, the flake's own alpha, so the blink joins on without a jump.
            warn.AddTrack("Flake", engine::ClipProperty::ColorA,
                          engine::AnimationCurve({{0, 0.9f}, {0.5f, 0.2f}, {1, 0.9f}}));
            clips.AddClip(std::move(warn));
          }};
}

}  // namespace play
