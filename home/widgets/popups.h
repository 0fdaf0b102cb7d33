#pragma once
// What the home screen's popups share: switching buttons off and on, opening
// a popup as the last child of a canvas with its backdrop faded in, closing
// one, and the links to the home screen's own counters and picture.
#include <functional>
#include <string>
#include <string_view>

#include "engine/label.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/world.h"

namespace home {

inline constexpr const char* kTripleCanvas = "MainCanvasTriple";
inline constexpr const char* kDecorMainCanvas = "DecorMainCanvas";
// Buttons on objects with this tag keep their state through the home screen's switch.
inline constexpr const char* kPackagesTag = "Packages";
// The word a full heart bar and a ready countdown show.
inline constexpr const char* kFullWord = "کامل";

// What the areas below the home screen ask of it, set where the home scene
// is built (each may be empty).
struct HomeLinks {
  std::function<void()> RefreshCounters;                 // the home screen's coin, gem and heart labels
  std::function<void(const engine::Sprite&)> SetPicture;  // the home screen's profile picture
  std::function<void(int)> ChooseTab;                    // a footer tab (0 shop, 3 profile shop)
  std::function<void()> PrizeParticle;                   // the star burst of a box's prize
  std::function<void(int)> CoinParticle;                 // that many coins flying to the coin label
  std::function<void()> CheckForRate;                    // the once-only rate prompt, when due
};
[[nodiscard]] HomeLinks& Links(engine::World& world);

// Every button on an active object of the loaded scenes made interactable
// or not; buttons on objects tagged `spareTag` (when given) are left alone.
void SetButtonsInteractable(engine::World& world, bool on, std::string_view spareTag = {});
// The home screen's switch, on the current world: every button but those tagged "Packages".
void HomeButtons(bool on);
// Every button below `root` (itself included) made interactable or not.
void SetButtonsBelow(engine::Object& root, bool on);

// The active canvas of that name, or null.
[[nodiscard]] engine::Object* FindCanvas(engine::World& world, const char* name);
// A copy of `popup` as the last child of the canvas, its backdrop faded to
// opaque black in 0.1 s; null when the canvas is not there.
engine::Object* OpenPopup(engine::World& world, const engine::Template& popup, const char* canvas);
// Fades the first graphic of `popup` (its own, else its first child's) to
// opaque black in 0.1 s; the backdrop pictures carry their own translucency.
void FadeInBackdrop(engine::Object& popup);
// Destroys the last `count` children of the canvas (what the popups call closing).
void DestroyLastChildren(engine::World& world, const char* canvas, int count = 1);

// Sets the label's text when it is still there.
inline void SetLabel(const engine::Handle<engine::Label>& label, const std::string& text) {
  if (engine::Label* l = label.get()) l->SetText(text);
}

// The level-start panel's title (child path 0/0/0; the stand-in panel's,
// which keeps its backdrop first, by name); null when it has none.
[[nodiscard]] engine::Label* StartPanelTitle(engine::Object& panel);

// The button sound "pause_touch".
void PlayClick();

}  // namespace home
