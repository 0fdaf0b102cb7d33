/*
 * Builds the booster bar's object tree and wires it to a FooterUITriple, which does the work
 * behind the buttons. CreateFooter adds that component first, since the click actions keep a
 * handle to it, then makes the buttons, the tutorial panels and the purchase opener and stores
 * handles to them in the component. The order in which a button's children are created is a
 * contract, because the bar reaches icon, badges, lock and hints by child index.
 * AddHeaderAndFooter is the entry point for a scene whose canvas and Combo are already there.
 */
#include "play/footer_layout.h"

#include <string>

#include "board/combo.h"
#include "board/level_templates.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/shape_image.h"
#include "play/booster_kit.h"
#include "play/buy_extra_option.h"
#include "play/freeze_option.h"
#include "play/header_layout.h"
#include "play/magic_wood_option.h"
#include "play/magnet_option.h"
#include "play/shuffle_option.h"
#include "state/ui_kit.h"

namespace play {

using engine::Object;
using engine::Vec2;
using engine::World;
using state::ui::Rgb;

namespace {

constexpr float kFooterHeight = 300;
constexpr float kFooterY = 170;  // the bar's centre above the canvas's foot
// Must stay below the sorting order of 170 that FooterUITriple gives the highlighted button, or
// the dim would cover the one button the player has to press.
constexpr int kTutorialSortingOrder = 150;

// One booster's look. The art name also ends the name of its tutorial panel, and x places both the
// button and the hand that points at it.
struct Face {
  const char* art;
  const char* name;
  float x;
  engine::Color fill;
  const char* tutorial;
};
// In button order (wand, magnet, shuffle, freeze), read right to left.
const Face kFaces[4] = {
    {"wand", "عصا", 390, Rgb(150, 80, 200), "عصای جادویی سه نوع کالای پرتکرار را به یک نوع تبدیل می‌کند. امتحانش کن!"},
    {"magnet", "آهنربا", 130, Rgb(220, 70, 80), "آهنربا سه کالای هم‌نوع را از هر جای قفسه‌ها برمی‌دارد. امتحانش کن!"},
    {"shuffle", "جابه‌جایی", -130, Rgb(70, 170, 110), "جابه‌جایی کالاهای قفسه‌ها را با هم عوض می‌کند. امتحانش کن!"},
    {"freeze", "یخ", -390, Rgb(70, 150, 230), "یخ‌زدن زمان را سی ثانیه نگه می‌دارد. امتحانش کن!"},
};

// The label is the badge's first child, and the bar relies on that when it writes the count. The
// badge is no raycast target, so it does not catch taps meant for the button.
Object& Badge(World& w, Object& button, const char* name, engine::Color fill, const std::string& text) {
  engine::ShapeImage& badge = state::ui::Panel(w, name, button, {76, 76}, {72, 72}, fill, 38);
  badge.outline = true;
  badge.outlineColor = Rgb(255, 255, 255);
  badge.outlineWidth = 4;
  badge.raycastTarget = false;
  state::ui::Text(w, "Text", badge.GetObject(), {70, 70}, {0, 2}, text, 42, true);
  return badge.GetObject();
}

// Starts hidden; FooterUITriple::Hint switches it on for a moment.
Object& Bubble(World& w, Object& parent, const char* name, const std::string& text, Vec2 at) {
  engine::ShapeImage& bubble = state::ui::Panel(w, name, parent, {560, 120}, at, Rgb(40, 22, 70, 240), 30);
  bubble.outline = true;
  bubble.outlineColor = Rgb(255, 214, 120);
  bubble.outlineWidth = 4;
  bubble.raycastTarget = false;
  state::ui::Text(w, "Text", bubble.GetObject(), {530, 110}, {}, text, 34, true).EditStyle().wrap = true;
  bubble.GetObject().SetActive(false);
  return bubble.GetObject();
}

Object& BoosterButton(World& w, Object& footer, FooterUITriple& bar, Booster b) {
  const Face& face = kFaces[int(b)];
  // The object takes its name from the booster's rule, and the bar later finds its buttons by
  // these same names.
  engine::ShapeImage& body = state::ui::Panel(w, RuleOf(b).button, footer, {210, 210}, {face.x, 10}, face.fill, 50);
  body.outline = true;
  body.outlineColor = Rgb(255, 255, 255, 160);
  body.outlineWidth = 6;
  Object& button = body.GetObject();
  button.SetTag(kOptionTag);
  // The bar overrides this canvas's sorting to lift the button above its tutorial panel.
  button.AddComponent<engine::Canvas>();
  auto& click = button.AddComponent<engine::Button>();
  // A handle rather than a pointer, so a click that arrives after the bar is gone does nothing.
  engine::Handle<FooterUITriple> owner = &bar;
  click.onClick.AddSceneAction([owner, b] {
    FooterUITriple* f = owner.get();
    if (!f) return;
    switch (b) {
      case Booster::MagicWood: f->MagicWoodBTN(); break;
      case Booster::Magnet: f->MagnetBTN(); break;
      case Booster::Shuffle: f->ShuffleBTN(); break;
      case Booster::Freeze: f->FreezeBTN(); break;
    }
  });
  state::ui::Picture(w, "Icon", face.art, button, {150, 150}, {0, 8});            // child 0
  Badge(w, button, "Buy", Rgb(60, 170, 90), "+");                                 // child 1
  Badge(w, button, "Count", Rgb(226, 50, 70), "0").SetActive(false);     // child 2
  Object& lock = state::ui::Node(w, "Lock", button, {210, 210}, {});              // child 3
  engine::ShapeImage& dim = state::ui::Panel(w, "Dim", lock, {210, 210}, {}, Rgb(20, 10, 30, 170), 50);
  dim.raycastTarget = false;
  state::ui::Picture(w, "Padlock", "lock", lock, {110, 110}, {0, 10});
  // Levels count from 0 in the rules but from 1 on screen: the magnet's unlockLevel of 2 reads as
  // level 3.
  state::ui::Text(w, "Level", lock, {200, 50}, {0, -72},
                  "مرحله " + std::to_string(RuleOf(b).unlockLevel + 1), 32, true, Rgb(255, 226, 120));
  lock.SetActive(false);
  // With the count badge and lock hidden as well, a new button shows only its icon and name until
  // CheckButtons picks its state.
  ChildAt(&button, kBuyBadge)->SetActive(false);
  // The hints have to come before the name label to be children 4 and 5. The name is therefore
  // child 6 on the wand and child 4 on the other buttons, and should not be looked up by a shared
  // index.
  if (b == Booster::MagicWood) {
    Bubble(w, button, "WandHint", "الان کاری از عصا برنمی‌آید!", {-170, 210});            // child 4
    Bubble(w, button, "AdShelfHint", "سکه‌ی کافی برای باز کردن قفسه نداری!", {-170, 210});  // child 5
  }
  state::ui::Text(w, "Name", button, {210, 50}, {0, -132}, face.name, 34, true);
  return button;
}

// The panel hangs from the footer but covers the whole 1080 by 1920 canvas. The footer's centre is
// 170 above the foot, so an offset of 960 - 170 = 790 brings the panel's centre to 960, the middle
// of the screen.
Object& TutorialPanel(World& w, Object& footer, Booster b) {
  Object& panel = state::ui::Node(w, std::string("Tutorial") + kFaces[int(b)].art, footer, {1080, 1920},
                                  {0, 960 - kFooterY});
  auto& canvas = panel.AddComponent<engine::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = kTutorialSortingOrder;
  auto& dim = panel.AddComponent<engine::Image>();
  dim.color = {0, 0, 0, 0.65f};
  dim.raycastTarget = true;  // only the booster's own button, drawn above, takes the touch
  engine::ShapeImage& bubble = state::ui::Panel(w, "Bubble", panel, {900, 300}, {0, -400}, Rgb(70, 42, 120), 40);
  bubble.outline = true;
  bubble.outlineColor = Rgb(255, 214, 120);
  bubble.outlineWidth = 6;
  bubble.raycastTarget = false;
  state::ui::Text(w, "Title", bubble.GetObject(), {860, 80}, {0, 95}, "قدرت تازه: " + std::string(kFaces[int(b)].name),
                  46, true, Rgb(255, 226, 120));
  state::ui::Text(w, "Text", bubble.GetObject(), {840, 180}, {0, -30}, kFaces[int(b)].tutorial, 40, false)
      .EditStyle()
      .wrap = true;
  // In the panel's coordinates y is -960 + 170 + 170 = -620. With the panel 790 above the bar's
  // centre, the hand ends up 170 above that centre, over the booster's button.
  state::ui::Picture(w, "Hand", "hand", panel, {140, 140}, {kFaces[int(b)].x, -960 + kFooterY + 170});
  panel.SetActive(false);
  return panel;
}

}  // namespace

FooterUITriple& CreateFooter(World& w, Object& canvas) {
  Object& footer = state::ui::Node(w, kFooterName, canvas, {1080, kFooterHeight}, {0, kFooterY}, {0.5f, 0});
  auto& bar = footer.AddComponent<FooterUITriple>();
  bar.MagicWoodOBJ = MakeMagicWoodTemplate();
  bar.MagnetOBJ = MakeMagnetTemplate();
  bar.ShuffleOBJ = MakeShuffleTemplate();
  bar.FreezeOBJ = MakeFreezeTemplate();
  for (Booster b : {Booster::MagicWood, Booster::Magnet, Booster::Shuffle, Booster::Freeze})
    bar.Buttons[size_t(b)] = &BoosterButton(w, footer, bar, b);
  // Buttons go by booster index but tutorial panels by tutorialIndex, and the two differ: the wand
  // is button 0 and panel 2, the magnet button 1 and panel 0.
  for (Booster b : {Booster::MagicWood, Booster::Magnet, Booster::Shuffle, Booster::Freeze})
    bar.TutorialPanel[size_t(RuleOf(b).tutorialIndex)] = &TutorialPanel(w, footer, b);
  bar.BuyPanel = &CreateBuyOpener(w, footer).GetObject();
  return bar;
}

// Does nothing unless both the level canvas and a Combo exist, so the board has to be built first.
// The header is handed the Combo's own coin and cube displays.
void AddHeaderAndFooter(World& w) {
  Object* canvas = w.Find(kLevelCanvas);
  Object* comboObject = w.Find("Combo");
  board::Combo* combo = comboObject ? comboObject->GetComponent<board::Combo>() : nullptr;
  if (!canvas || !combo) return;
  CreateHeader(w, *canvas, combo->CoinText.get(), combo->CubeText.get(), combo->CubeBackGround.get(),
               board::GetLevelTemplates().Clock);
  CreateFooter(w, *canvas);
}

}  // namespace play
