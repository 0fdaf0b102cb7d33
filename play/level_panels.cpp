/*
 * Opens, stacks and closes modal panels, and pauses or releases the level by flags on the shared
 * GameMode. OpenPanel instantiates a template under a canvas, gives it a PanelRoot, lifts its
 * sorting order and then shows it. Backdrop and PanelShell build the shape that ShowPanel expects:
 * an image on the root and a hidden menu as child 0 with a clip to play. The level functions skip
 * their GameMode work when no instance exists.
 */
#include "play/level_panels.h"

#include <algorithm>

#include "board/combo.h"
#include "engine/animation_clip.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/clip_player.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/object_tweens.h"
#include "engine/panel_root.h"
#include "engine/rect_transform.h"
#include "play/magic_wood_option.h"
#include "state/audio_controller.h"
#include "state/game_mode.h"
#include "state/ui_kit.h"

namespace play {

namespace ui = state::ui;
using engine::Object;

namespace {
constexpr float kBackdropFade = 0.1f;
// FreezeGuard detects a running freeze by finding an object with exactly this name, suffix
// included.
constexpr const char* kFrozen = "FrozenIMG(Clone)";
}  // namespace

// With no GameMode this is false, so MainCanvas then looks for the home canvas.
bool InLevel() {
  const state::GameMode* mode = state::GameMode::Instance.get();
  return mode && mode->isInTripleSc;
}

Object* MainCanvas(engine::World& world) { return world.Find(InLevel() ? kLevelCanvas : kHomeCanvas); }

// A root without an image skips the fade, and one without children stops there with no menu to
// play.
void ShowPanel(Object& panel) {
  if (auto* backdrop = panel.GetComponent<engine::Image>()) engine::ColorTo(*backdrop, engine::Color{0, 0, 0, 1}, kBackdropFade);
  Object* menu = panel.ChildCount() > 0 ? panel.Children()[0] : nullptr;
  if (!menu) return;
  menu->SetActive(true);
  if (auto* clips = menu->GetComponent<engine::ClipPlayer>()) clips->Play();
}

Object* OpenPanel(engine::World& world, const engine::Template& panel, Object* canvas) {
  if (!canvas || !panel.build) {
    engine::Log::Warning("a panel has no canvas or no template to open: '" + panel.name + "'");
    return nullptr;
  }
  Object& copy = world.Instantiate(panel, canvas);
  (void)engine::PanelRoot::On(copy);
  // Has to follow Instantiate, because the lift compares the copy with the other children of its
  // parent canvas.
  LiftAboveOpenPanels(copy);
  ShowPanel(copy);
  return &copy;
}

// The order is only ever raised. With panels open at 200 and 201, a new one at 200 becomes 201
// after the first and 202 after the second. A panel whose canvas doesn't override sorting is left
// as it is.
void LiftAboveOpenPanels(Object& panel) {
  auto* own = panel.GetComponent<engine::Canvas>();
  Object* canvas = panel.Parent();
  if (!own || !own->overrideSorting || !canvas) return;
  // An offer built with a lower order than the loss panel it is opened over
  // would sit behind that panel's opaque backdrop.
  for (Object* other : canvas->Children()) {
    // Only live, active panel roots count, so other canvases under the same parent don't push the
    // order up.
    if (other == &panel || other->IsDestroyed() || !other->ActiveSelf() || !other->GetComponent<engine::PanelRoot>())
      continue;
    if (const auto* sorting = other->GetComponent<engine::Canvas>(); sorting && sorting->overrideSorting)
      own->sortingOrder = std::max(own->sortingOrder, sorting->sortingOrder + 1);
  }
}

// Without an enclosing panel root the fallback destroys `inside` itself, not its parent.
void ClosePanelOf(Object& inside) {
  if (engine::PanelRoot* panel = engine::PanelRoot::Of(inside)) {
    panel->Close();
    return;
  }
  engine::Log::Warning("'" + inside.Name() + "' belongs to no panel: closed as its own root");
  if (!inside.IsDestroyed()) inside.GetWorld().Destroy(inside);
}


// Walks the whole subtree, inactive children included. No earlier state is kept, so unlocking also
// enables a button that was off before the lock.
void LockButtons(Object& root, bool locked) {
  if (auto* b = root.GetComponent<engine::Button>()) b->interactable = !locked;
  for (Object* child : root.Children()) LockButtons(*child, locked);
}

void PauseLevel() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  mode->isGamePaused = true;
  mode->isComboPaused = true;
  mode->isTouchDisable = true;
  // The flag is the state the buttons end in: false turns them off, true turns them on.
  mode->DisableButtonsWithTag("OptionBTN", false);
}

void ReleaseLevel() {
  // Reset before the GameMode check, so it happens even when there is no GameMode.
  MagicWoodOption::GlobalReferenceID = -1;
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  mode->isGamePaused = false;
  mode->isComboPaused = false;
  mode->isTouchDisable = false;
  mode->DisableButtonsWithTag("OptionBTN", true);
}

// Unlike ReleaseLevel this keeps the wand's reference kind.
void ResumeLevel(engine::World& world) {
  if (state::GameMode* mode = state::GameMode::Instance.get()) {
    mode->isGamePaused = false;
    mode->isComboPaused = false;
    mode->isTouchDisable = false;
    mode->DisableButtonsWithTag("OptionBTN", true);
  }
  // Must come after the flags are cleared: it sets isGamePaused again while a freeze runs, and
  // clearing later would undo that.
  FreezeGuard(world);
  RestartComboDrain();
}

void FreezeGuard(engine::World& world) {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (mode && world.Find(kFrozen)) mode->isGamePaused = true;
}

void RestartComboDrain() {
  const state::GameMode* mode = state::GameMode::Instance.get();
  if (board::Combo* combo = board::Combo::Instance(); combo && mode) combo->StartDrain(mode->comboFillAmount);
}

void LoseHeart() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  // With unlimited hearts the count stays, but isQuit is still cleared and saved below.
  if (!mode->isInfinteHeart) mode->HeartCount = std::max(0, mode->HeartCount - 1);
  mode->isQuit = false;
  mode->Saving();
}

void CoinSound(state::AudioNames sound) {
  if (state::AudioController* audio = state::AudioController::Instance.get()) audio->PlayCoinSound(sound);
}

// Once a step is missing, the remaining steps keep the result null. An empty path returns `root`
// itself.
Object* ChildAt(Object* root, std::initializer_list<size_t> path) {
  for (size_t i : path) root = root && i < root->ChildCount() ? root->Children()[i] : nullptr;
  return root;
}

void SetText(Object* o, const std::string& text) {
  if (auto* label = o ? o->GetComponent<engine::Label>() : nullptr) label->SetText(text);
}

void ShowObject(const engine::Handle<Object>& o, bool shown) {
  if (Object* x = o.get()) x->SetActive(shown);
}

Object& Backdrop(Object& root) {
  engine::RectOf(root).Place(ui::kCentre, {1080, 1920});
  // Above the board's slots, which sort on canvases of their own.
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = kPanelSortingOrder;
  auto& image = root.AddComponent<engine::Image>();
  image.color = {0, 0, 0, 0};
  image.raycastTarget = true;  // the board behind takes no touches
  (void)engine::PanelRoot::On(root);
  return root;
}

Object& PanelShell(Object& root, engine::Vec2 size, engine::Color card) {
  engine::World& w = Backdrop(root).GetWorld();
  // The first child created under the root, which is what makes it child 0 for ShowPanel.
  Object& menu = ui::Node(w, "Menu", root, size, {0, 0});
  auto& clips = menu.AddComponent<engine::ClipPlayer>();
  engine::AnimationClip pop("PanelIn");
  pop.AddTrack("", engine::ClipProperty::ScaleX, engine::AnimationCurve::EaseInOut(0, 0.6f, 0.25f, 1));
  pop.AddTrack("", engine::ClipProperty::ScaleY, engine::AnimationCurve::EaseInOut(0, 0.6f, 0.25f, 1));
  clips.AddClip(std::move(pop));
  // The frame is the menu's child 0, so whatever a template adds counts from index 1.
  engine::ShapeImage& frame = ui::Panel(w, "Frame", menu, size, {}, card, 60);
  frame.outline = true;
  frame.outlineColor = ui::Rgb(255, 214, 120);
  frame.outlineWidth = 10;
  frame.raycastTarget = false;
  menu.SetActive(false);
  return menu;
}

Object& Ribbon(Object& menu, const std::string& title, float y) {
  engine::World& w = menu.GetWorld();
  engine::ShapeImage& ribbon = ui::Panel(w, "Ribbon", menu, {760, 150}, {0, y}, ui::Rgb(226, 70, 96), 40);
  ribbon.raycastTarget = false;
  ui::Text(w, "Title", ribbon.GetObject(), {720, 130}, {0, 4}, title, 70, true);
  return ribbon.GetObject();
}

}  // namespace play
