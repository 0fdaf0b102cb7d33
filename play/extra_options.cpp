/*
 * Shows the state of three timed extras, lets the player mark the ones to use, and starts the
 * marked ones with the level. UpdateCount chooses the lock, running mark, count badge or buy badge
 * for a button. Press then toggles a choice or opens the coin purchase. The choice lives only in
 * the mark's visibility, so code that closes the panel must read Chosen first. Starting, retrying
 * and the no-heart panel all take their choices from there.
 */
#include "play/extra_options.h"

#include <string>

#include "engine/canvas.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/panel_root.h"
#include "play/game_over.h"
#include "play/level_panels.h"
#include "state/game_mode.h"
#include "state/scene_controller.h"

namespace play {

using engine::Object;

namespace {
enum ExtraChild : size_t { kExtraIcon = 0, kExtraCount = 1, kExtraBuy = 2, kMark = 3, kExtraLock = 4 };
constexpr int kHighlightOrder = kPanelSortingOrder + 40;
// The buy text each extra shows (the price charged is the purchase panel's).
constexpr int kBuyText[3] = {100, 150, 80};

Object* Part(Object* btn, size_t child) { return ChildAt(btn, {child}); }
void Show(Object* btn, size_t child, bool on) {
  if (Object* o = Part(btn, child)) o->SetActive(on);
}
// Tests the child's own active flag, so the answer stays the same while the whole panel is hidden.
bool Shown(Object* btn, size_t child) {
  Object* o = Part(btn, child);
  return o && o->ActiveSelf();
}
}  // namespace

// The canvas is added the first time the highlight is turned on and then kept, with later calls
// switching overrideSorting. Turning off an object that never had one does nothing.
void Highlight(Object* o, bool on) {
  if (!o) return;
  auto* canvas = o->GetComponent<engine::Canvas>();
  if (!canvas && !on) return;
  if (!canvas) canvas = &o->AddComponent<engine::Canvas>();
  canvas->overrideSorting = on;
  canvas->sortingOrder = kHighlightOrder;
}

Object* ExtraOptions::Button(Extra e) const {
  return e == Extra::Magnet ? MagnetBTN.get() : e == Extra::Time ? TimeBTN.get() : StarBTN.get();
}

// A running extra shows the same mark, so it is excluded here; otherwise it would be started a
// second time.
bool ExtraOptions::Chosen(Extra e) const {
  state::GameMode* mode = state::GameMode::Instance.get();
  return mode && Shown(Button(e), kMark) && !Running(*mode, e);
}

void ExtraOptions::OnShow() { UpdateCount(); }

void ExtraOptions::UpdateCount() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  for (Extra e : kExtras) CheckExtraBTN(RuleOf(e).level, Button(e), Count(*mode, e));
}

// The first state that fits wins: locked below the level, then running, then owned, then for sale.
// Parts are only switched on here, so the button's badges are expected to start hidden.
void ExtraOptions::CheckExtraBTN(int level, Object* btn, int count) {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode || !btn) return;
  if (mode->Level < level) {
    Show(btn, kExtraLock, true);
    return;
  }
  if (CheckRegistration(btn)) return;
  if (count > 0) {
    Show(btn, kExtraCount, true);
    SetText(ChildAt(btn, {kExtraCount, 0}), std::to_string(count));
  } else {
    Show(btn, kExtraBuy, true);
  }
}

// Checks all three extras but answers for `btn` alone; the other running ones get their marks as a
// side effect.
bool ExtraOptions::CheckRegistration(Object* btn) {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return false;
  // Read once, so the extras are judged against the same moment.
  const engine::DateTime now = engine::WallClock::Now();
  bool running = false;
  for (Extra e : kExtras) {
    if (!Running(*mode, e)) continue;
    // When CheckExpiry returns false no mark is shown, and the button goes on to its count or buy
    // badge.
    if (CheckExpiry(*mode, e, now)) {
      Show(Button(e), kMark, true);
      if (Button(e) == btn) running = true;
    }
  }
  return running;
}

void ExtraOptions::ExtraMagnet() { Press(Extra::Magnet); }
void ExtraOptions::ExtraTime() { Press(Extra::Time); }
void ExtraOptions::ExtraStar() { Press(Extra::Star); }

// Ignored while the extra runs or is locked. With none left it opens the purchase; otherwise it
// swaps the count badge and the mark, and nothing is spent until the level starts.
void ExtraOptions::Press(Extra e) {
  state::GameMode* mode = state::GameMode::Instance.get();
  const ExtraRule& rule = RuleOf(e);
  if (!mode || Running(*mode, e) || mode->Level < rule.level) return;
  Object* btn = Button(e);
  if (Count(*mode, e) <= 0) {
    BuyExtraPanel(sprites[size_t(e)], kBuyText[size_t(e)], rule.purchaseIndex, rule.iconScale.x, rule.iconScale.y);
    return;
  }
  // A visible count badge means not chosen yet. The first press hides the badge and shows the
  // mark, and a second press reverses both.
  const bool choose = Shown(btn, kExtraCount);
  Show(btn, kExtraCount, !choose);
  Show(btn, kMark, choose);
  // Indexed by the extra's number, like `sprites` and `kBuyText`, so the order has to be magnet,
  // time, star.
  const engine::Handle<Object>* hints[3] = {&FirstExtramTutorial, &FirstExtratTutorial, &FirstExtrasTutorial};
  // On the level that unlocks the extra, before its first use is recorded, the tutorial moves on
  // from the extra's button to the start button.
  if (mode->Level == rule.level && !FirstUse(*mode, e)) {
    ShowObject(*hints[size_t(e)], false);
    Highlight(btn, false);
    ShowObject(FirstEnterTutorial, true);
    Highlight(StartBTN.get(), true);
  } else {
    ShowObject(FirstEnterTutorial, false);
    Highlight(btn, false);
    Highlight(StartBTN.get(), false);
  }
}

void ExtraOptions::BuyExtraPanel(const engine::Sprite& sprite, int price, int Index, float Scalewidth,
                                 float Scaleheight) {
  ButtonSound();
  BuyExtraOption* opener = BuyPanel.get();
  Object* canvas = MainCanvas(GetWorld());
  // Tested before this panel is hidden, so a failure leaves it on screen.
  if (!opener || !canvas) {
    engine::Log::Warning("the extras panel has no purchase panel or no canvas: the extra cannot be bought here");
    return;
  }
  // This panel stays in place, hidden, under the purchase panel.
  GetObject().SetActive(false);
  opener->buyExtraOption(sprite, std::to_string(price), Index, Scalewidth, Scaleheight, true,
                         InLevel() ? kLevelCanvas : kHomeCanvas);
  // Menu is the first child of the new purchase panel, so its parent is that panel's root.
  Object* menu = opener->Menu.get();
  Object* panel = menu ? menu->Parent() : nullptr;
  if (!panel) return;
  // The purchase closes this hidden panel with itself and brings back a fresh
  // one of the same kind.
  engine::PanelRoot::On(*panel).opener = &GetObject();
  // Both fields get the same template, so the purchase panel brings back this kind of panel in
  // either scene.
  if (auto* bought = panel->GetComponent<BuyExtraOption>()) {
    bought->GameOverPanel = ReopenPanel;
    bought->NextLevelPanel = ReopenPanel;
  }
}

// Starts the chosen extras from the marks, so this panel must still exist when it is called.
void ExtraOptions::registration() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  bool chosen[3];
  for (Extra e : kExtras) chosen[size_t(e)] = Chosen(e);  // read before any start changes a flag
  for (Extra e : kExtras)
    if (chosen[size_t(e)]) StartExtra(*mode, e);
}

// Only an extra unlocked at exactly the current level is recorded, and the save happens only when
// a flag changes.
void ExtraOptions::SetFirstUseFlags() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  for (Extra e : kExtras)
    if (mode->Level == RuleOf(e).level && !FirstUse(*mode, e)) {
      FirstUse(*mode, e) = true;
      mode->Saving();
    }
}

void ExtraOptions::OpenNoHeart(Object* canvas) {
  // Copied before the panel closes, since the marks go with it; the no-heart panel then carries
  // the choices on.
  const bool chosen[3] = {Chosen(Extra::Magnet), Chosen(Extra::Time), Chosen(Extra::Star)};
  ClosePanelOf(GetObject());
  Object* panel = OpenPanel(GetWorld(), NoHeartPanel, canvas);
  if (GameOver* offer = panel ? panel->GetComponent<GameOver>() : nullptr) {
    offer->isExtraMagnet = chosen[0];
    offer->isExtraTimer = chosen[1];
    offer->isExtraStar = chosen[2];
  }
}

// In a level, true goes on to play and false goes home. At home the flag is not read: hearts
// decide between starting the level and the no-heart panel.
void ExtraOptions::NextButton(bool isRebuild) {
  state::GameMode* mode = state::GameMode::Instance.get();
  state::SceneController* scenes = state::SceneController::Find();
  if (!mode) return;
  ButtonSound();
  if (InLevel()) {
    ReleaseLevel();
    if (scenes) scenes->DecorTransitionS(isRebuild, false);
    // Home is no level start: the choices are dropped there, not spent while the clock runs at home.
    if (!isRebuild) return;
    registration();
    SetFirstUseFlags();
    return;
  }
  if (mode->HeartCount > 0 || mode->isInfinteHeart) {
    // Here the panel closes before the extras start, so the choices are copied first instead of
    // calling registration.
    const bool chosen[3] = {Chosen(Extra::Magnet), Chosen(Extra::Time), Chosen(Extra::Star)};
    ClosePanelOf(GetObject());
    ReleaseLevel();
    if (scenes) scenes->TripleTransition(false);
    SetFirstUseFlags();
    for (Extra e : kExtras)
      if (chosen[size_t(e)]) StartExtra(*mode, e);
    return;
  }
  OpenNoHeart(GetWorld().Find(kHomeCanvas));
}

void ExtraOptions::ResetButton() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  ButtonSound();
  if (mode->HeartCount > 0) {
    ReleaseLevel();
    if (state::SceneController* scenes = state::SceneController::Find()) scenes->DecorTransitionS(true, false);
    registration();
    return;
  }
  OpenNoHeart(GetWorld().Find(kLevelCanvas));
}

void ExtraOptions::RegisterOperations(engine::OperationTableOf<ExtraOptions>& ops) {
  ops.Add("UpdateCount", &ExtraOptions::UpdateCount);
  ops.Add("ExtraMagnet", &ExtraOptions::ExtraMagnet);
  ops.Add("ExtraTime", &ExtraOptions::ExtraTime);
  ops.Add("ExtraStar", &ExtraOptions::ExtraStar);
  ops.Add("NextButton", &ExtraOptions::NextButton);
  ops.Add("ResetButton", &ExtraOptions::ResetButton);
  ops.Add("registration", &ExtraOptions::registration);
}

}  // namespace play
