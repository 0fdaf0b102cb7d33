#pragma once
// What every panel of a level (and the level-start panel at home) shares:
// the two main canvases, opening and closing a modal panel, pausing and
// releasing the level, the button sound, heart loss, and the panel shell
// that templates are built on.
//
// A panel is a full-screen backdrop (its own image, faded to opaque black
// when it opens) whose child 0 is the menu, hidden until the panel opens and
// then played in by its default clip.
#include <initializer_list>
#include <string>

#include "engine/button.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/world.h"
#include "play/booster_kit.h"       // kLevelCanvas, ButtonSound, PlaySound
#include "play/buy_extra_option.h"  // kHomeCanvas
#include "state/audio_names.h"
#include "state/ui_kit.h"

namespace play {

inline constexpr int kPanelSortingOrder = 200;

// "MainCanvasTriple" in a level (GameMode.isInTripleSc), else "DecorMainCanvas"; null when absent.
[[nodiscard]] engine::Object* MainCanvas(engine::World& world);
[[nodiscard]] bool InLevel();

// Creates `panel` as the last child of `canvas` and opens it, drawn above
// every panel already open there; null without a canvas or a template.
engine::Object* OpenPanel(engine::World& world, const engine::Template& panel, engine::Object* canvas);
// Fades the backdrop in, shows the menu and plays its clip.
void ShowPanel(engine::Object& panel);
// Draws `panel` above every other panel open on its canvas.
void LiftAboveOpenPanels(engine::Object& panel);
// Closes the panel that `inside` belongs to, by that panel's own root.
void ClosePanelOf(engine::Object& inside);
// Every button under `root` stops taking taps, or takes them again (the
// finish panel's buttons wait for the stars this way).
void LockButtons(engine::Object& root, bool locked = true);
using state::ui::ActsOnce;

// GameMode.isGamePaused, isComboPaused, isTouchDisable := true; booster buttons off.
void PauseLevel();
// The reference kind reset, the three flags cleared, booster buttons back on.
void ReleaseLevel();
// Back to play: the three flags cleared, booster buttons on, the freeze guard, the combo drain restarted.
void ResumeLevel(engine::World& world);
// The freeze booster still runs: the timer stays stopped.
void FreezeGuard(engine::World& world);
// The combo drain restarted from GameMode.comboFillAmount.
void RestartComboDrain();
// A heart is lost (none with unlimited hearts, never below 0); the loss is
// settled, so GameMode.isQuit is cleared in the same save.
void LoseHeart();

void CoinSound(state::AudioNames sound);

// The object at a path of child indices below `root`; null when any step is missing.
[[nodiscard]] engine::Object* ChildAt(engine::Object* root, std::initializer_list<size_t> path);
void SetText(engine::Object* o, const std::string& text);

void ShowObject(const engine::Handle<engine::Object>& o, bool shown);

// ---- building panel templates ---------------------------------------------
// Makes `root` a full-screen, see-through backdrop above the board that takes
// every touch, and the root of its panel.
engine::Object& Backdrop(engine::Object& root);
// Makes `root` a panel backdrop and returns its menu (child 0), a rounded card of `size`.
engine::Object& PanelShell(engine::Object& root, engine::Vec2 size, engine::Color card);
// A ribbon title on a card.
engine::Object& Ribbon(engine::Object& menu, const std::string& title, float y);

}  // namespace play
