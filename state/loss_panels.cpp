/*
 * Builds the two loss panels from shared pieces and takes the player out of the level. Each
 * template calls Backdrop for the root and its inactive menu, then MenuBody for the frame, texts
 * and home button; the order of creation fixes the child indices that others use as paths. The
 * home button runs LeaveLevelToHome, which frees the level through ReleaseLevel and then starts
 * the scene transition.
 */
#include "state/loss_panels.h"

#include <string>

#include "engine/animation_clip.h"
#include "engine/canvas.h"
#include "engine/clip_player.h"
#include "engine/rect_transform.h"
#include "state/audio_controller.h"
#include "state/game_mode.h"
#include "state/scene_controller.h"
#include "state/ui_kit.h"

namespace state {

using engine::Object;
using engine::Vec2;
using engine::World;
using ui::Rgb;

namespace {

constexpr int kPanelSortingOrder = 200;

Object& Backdrop(World& w, Object& root) {
  engine::RectOf(root).Place(ui::kCentre, {1080, 1920});
  // Above the board's slots, which sort on canvases of their own.
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = kPanelSortingOrder;
  auto& image = root.AddComponent<engine::Image>();
  image.color = {0, 0, 0, 0};  // fades to opaque black when the panel opens
  image.raycastTarget = true;  // the board behind takes no touches
  Object& menu = ui::Node(w, "Menu", root, {900, 1100}, {0, 40});
  auto& clips = menu.AddComponent<engine::ClipPlayer>();
  engine::AnimationClip pop("PanelIn");
  // Both axes take the same curve from 0.6 to 1, so the menu keeps its proportions as it grows.
  pop.AddTrack("", engine::ClipProperty::ScaleX, engine::AnimationCurve::EaseInOut(0, 0.6f, 0.25f, 1));
  pop.AddTrack("", engine::ClipProperty::ScaleY, engine::AnimationCurve::EaseInOut(0, 0.6f, 0.25f, 1));
  clips.AddClip(std::move(pop));
  menu.SetActive(false);
  return menu;
}

// Children 0 to 6 of a loss menu; the time-out panel adds its gold row as child 7.
void MenuBody(World& w, Object& menu, const std::string& title, const std::string& message, const std::string& art) {
  // The count matters: one more node anywhere in this function would push the time-out panel's
  // gold row from index 7 to 8.
  engine::ShapeImage& frame = ui::Panel(w, "Frame", menu, {900, 1100}, {}, Rgb(70, 42, 120), 60);
  frame.outline = true;
  frame.outlineColor = Rgb(255, 214, 120);
  frame.outlineWidth = 10;
  ui::Panel(w, "Ribbon", menu, {760, 150}, {0, 520}, Rgb(226, 70, 96), 40);
  ui::Text(w, "Title", menu, {720, 130}, {0, 525}, title, 72, true);
  ui::Picture(w, "Icon", art, menu, {260, 260}, {0, 250});
  ui::Text(w, "Message", menu, {780, 200}, {0, 30}, message, 50, false, Rgb(240, 230, 255));
  // The callback captures nothing, so it holds no reference to the panel or its world.
  ui::TextButton(w, "HomeBTN", menu, {520, 150}, {0, -400}, "خانه", Rgb(60, 170, 90), [] { LeaveLevelToHome(); });
  ui::Panel(w, "Shine", menu, {700, 8}, {0, -290}, Rgb(255, 255, 255, 60), 4);
}

}  // namespace

void ReleaseLevel() {
  GameMode* mode = GameMode::Instance.get();
  // With no game mode there are no locks to lift, so callers need not test for one.
  if (!mode) return;
  mode->isGamePaused = false;
  mode->isComboPaused = false;
  mode->isTouchDisable = false;
  mode->DisableButtonsWithTag("OptionBTN", true);
}

void LeaveLevelToHome() {
  // Played before the tests below, so a tap is heard even when no switch follows.
  if (AudioController* audio = AudioController::Instance.get()) audio->PlayButtonSound(AudioNames::pause_touch);
  SceneController* scenes = SceneController::Find();
  // A second tap during a switch ends here: the locks are left alone and no second transition
  // starts.
  if (!scenes || scenes->IsSwitching()) return;
  ReleaseLevel();
  scenes->DecorTransitionS(false, false);
}

engine::Template MakeLosingPanel() {
  return {"LosingPanel", [](Object& root) {
            World& w = root.GetWorld();
            Object& menu = Backdrop(w, root);
            MenuBody(w, menu, "زمان تمام شد!", "وقت این مرحله به پایان رسید.", "clock");
            // Must follow MenuBody to become child 7. The coin is its child 0 and the amount its
            // child 1, which makes the label's path 0, 7, 1, 0.
            Object& gold = ui::Node(w, "GoldRow", menu, {420, 110}, {0, -160});
            ui::Picture(w, "CoinIcon", "coin", gold, {100, 100}, {140, 0});
            Object& amount = ui::Node(w, "Amount", gold, {260, 100}, {-40, 0});
            ui::Text(w, "GoldTXT", amount, {260, 100}, {}, "0", 64, true, Rgb(255, 220, 90));
          }};
}

engine::Template MakeGameOverPanel() {
  return {"GameOverPanel", [](Object& root) {
            root.SetTag("GameOverPanel");
            World& w = root.GetWorld();
            Object& menu = Backdrop(w, root);
            MenuBody(w, menu, "جای خالی نمانده!", "هیچ جای خالی روی قفسه‌ها نمانده است.", "shelf");
          }};
}

}  // namespace state
