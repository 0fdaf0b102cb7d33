/*
 * Builds the level-start panel and decides which hint it shows. MakeStartPanel returns a template
 * whose builder lays out the card, the extra buttons and the hidden hints, then gives the same
 * objects to ExtraOptions, which takes the presses, and to StartPanel, which shows hints and
 * highlights. When the panel is shown, OnShow reads the GameMode state, writes the title and turns
 * on one hint at most. Builder and readers also meet through child positions: the title must stay
 * at 0/0/0 and the welcome picture at child 1 of the first-play hint.
 */
#include "play/start_panel.h"

#include <string>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/sprite.h"
#include "engine/art.h"
#include "state/decor_panel_shared.h"
#include "play/extra_options.h"
#include "play/level_panels.h"
#include "play/loss_panels.h"
#include "state/game_mode.h"
#include "state/ui_kit.h"

namespace play {

namespace ui = state::ui;
using engine::Object;

namespace {


// A hint: a speech bubble that points at what to press, drawn above the panel's dim.
Object& Hint(Object& parent, const std::string& name, const std::string& text, engine::Vec2 at) {
  engine::World& w = parent.GetWorld();
  Object& hint = ui::Node(w, name, parent, {700, 170}, at);
  engine::ShapeImage& bubble = ui::Panel(w, "Bubble", hint, {700, 170}, {}, ui::Rgb(255, 245, 200), 40);
  // Presses pass through the bubble to whatever lies behind it.
  bubble.raycastTarget = false;
  ui::Text(w, "Text", bubble.GetObject(), {660, 150}, {}, text, 42, true, ui::Rgb(70, 40, 20));
  ui::Picture(w, "Hand", "hand", hint, {120, 120}, {0, 150});  // below the start button, pointing at it
  // Built hidden, because in the level scene OnShow leaves FirstEnterPanel alone unless an extra's
  // hint applies, and it would stay in view there.
  hint.SetActive(false);
  return hint;
}

}  // namespace

void StartPanel::OnShow() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  // Level counts from 0 and the title from 1, so Level 0 reads as 1.
  SetText(ChildAt(&GetObject(), {0, 0, 0}), "مرحله " + std::to_string(mode->Level + 1));
  // The opening plays only while the card is inactive, so a repeated show does not start it again.
  if (Object* menu = ChildAt(&GetObject(), {0}); menu && !menu->ActiveSelf()) ShowPanel(GetObject());

  if (!InLevel()) {
    // Level 0 gets the hint until IsTutorialEnd is set; level 1 gets it while Upgrade is 1.
    const bool first = (!mode->IsTutorialEnd && mode->Level == 0) || (mode->Level == 1 && mode->Upgrade == 1);
    ShowObject(FirstEnterPanel, first);
    Highlight(GoToTripleBTN.get(), first);
    if (Object* part = ChildAt(FirstEnterPanel.get(), {1})) part->SetActive(mode->Level == 0);
    // Showing the hint at level 1 is what ends the tutorial, not pressing the button, and that is
    // saved at once.
    if (first && mode->Level == 1) {
      mode->IsTutorialEnd = true;
      mode->Saving();
    }
  }
  const engine::Handle<Object>* hints[3] = {&FirstExtramTutorial, &FirstExtratTutorial, &FirstExtrasTutorial};
  const engine::Handle<Object>* buttons[3] = {&MagnetBTN, &TimeBTN, &StarBTN};
  // The level must match exactly: the magnet's hint can appear at Level 11 (titled 12) but not at
  // 12, even if the magnet was never used. The levels 11, 14 and 17 differ, so no two extras get a
  // hint together. Both arrays are indexed by the enum's value and must keep its order.
  for (Extra e : kExtras) {
    const size_t i = size_t(e);
    if (mode->Level == RuleOf(e).level && !FirstUse(*mode, e) && Count(*mode, e) > 0) {
      ShowObject(FirstEnterPanel, false);
      Highlight(GoToTripleBTN.get(), false);
      ShowObject(*hints[i], true);
      Highlight(buttons[i]->get(), true);
    } else {
      ShowObject(*hints[i], false);
      Highlight(buttons[i]->get(), false);
    }
  }
}

// The index must be 0 to 2: it is cast to Extra and picks a row of the rule table with no range
// check.
Object& MakeExtraButton(Object& parent, int index, engine::Vec2 at, std::function<void()> onClick) {
  engine::World& w = parent.GetWorld();
  const ExtraRule& rule = RuleOf(Extra(index));
  engine::ShapeImage& face = ui::Panel(w, rule.name, parent, {210, 210}, at, ui::Rgb(90, 70, 150), 40);
  face.outline = true;
  face.outlineColor = ui::Rgb(255, 255, 255, 120);
  face.outlineWidth = 5;
  Object& btn = face.GetObject();
  btn.AddComponent<engine::Button>().onClick.AddSceneAction(std::move(onClick));
  // The children are made in the order icon, count, buy, mark, lock. ExtraOptions reads this
  // layout, so a new child belongs after them.
  ui::Picture(w, "Icon", rule.icon, btn, {150, 150}, {});
  engine::ShapeImage& count = ui::Panel(w, "CountBadge", btn, {80, 80}, {75, 75}, ui::Rgb(226, 70, 96), 40);
  ui::Text(w, "Count", count.GetObject(), {80, 80}, {}, "0", 44, true);
  // Shares its corner with the count badge and is made after it, so showing both would cover the
  // number.
  engine::ShapeImage& buy = ui::Panel(w, "BuyBadge", btn, {90, 90}, {75, 75}, ui::Rgb(60, 170, 90), 45);
  ui::Text(w, "Plus", buy.GetObject(), {90, 90}, {}, "+", 60, true);
  engine::ShapeImage& mark = ui::Panel(w, "Mark", btn, {90, 90}, {75, -75}, ui::Rgb(60, 170, 90), 45);
  mark.outline = true;
  mark.outlineColor = ui::Rgb(255, 255, 255);
  mark.outlineWidth = 6;
  ui::Panel(w, "Dot", mark.GetObject(), {40, 40}, {}, ui::Rgb(255, 255, 255), 20);
  // As large as the face and made last, so it covers the icon and the badges. Its label adds 1 to
  // the rule's level: 11 reads as 12.
  engine::ShapeImage& lock = ui::Panel(w, "Lock", btn, {210, 210}, {}, ui::Rgb(30, 20, 50, 200), 40);
  ui::Picture(w, "LockIcon", "lock", lock.GetObject(), {110, 110}, {0, 10});
  ui::Text(w, "From", lock.GetObject(), {200, 60}, {0, -70}, "مرحله " + std::to_string(rule.level + 1), 34, true);
  for (Object* o : {&count.GetObject(), &buy.GetObject(), &mark.GetObject(), &lock.GetObject()}) o->SetActive(false);
  return btn;
}

engine::Template MakeStartPanel() {
  return engine::Template{"StartPanel", [](Object& root) {
    engine::World& w = root.GetWorld();
    // Fixed at build time: it picks the start button's text and whether the second button leads
    // home or closes the panel. The start button asks InLevel() again when pressed.
    const bool inLevel = InLevel();
    Object& menu = PanelShell(root, {900, 1100}, ui::Rgb(70, 42, 120));
    Object& frame = *menu.Children()[0];
    // The home finds the title at Card/Head/Title (child path 0/0/0).
    menu.SetName("Card");
    frame.SetName("Head");
    // The title first: the openers write child path 0/0/0.
    ui::Text(w, "Title", frame, {720, 130}, {0, 460}, "مرحله", 76, true).GetObject().SetSiblingIndex(0);
    ui::Text(w, "Pick", frame, {800, 90}, {0, 300}, "کمک‌های زمان‌دار را انتخاب کن", 44, false,
             ui::Rgb(240, 230, 255));

    auto& extras = root.AddComponent<ExtraOptions>();
    auto& start = root.AddComponent<StartPanel>();
    // The click actions keep a handle instead of a reference, so a press after the component is
    // gone does nothing.
    engine::Handle<ExtraOptions> self = &extras;
    auto call = [self](void (ExtraOptions::*fn)()) {
      return [self, fn] {
        if (ExtraOptions* x = self.get()) (x->*fn)();
      };
    };
    Object& magnet = MakeExtraButton(frame, 0, {250, 90}, call(&ExtraOptions::ExtraMagnet));
    Object& time = MakeExtraButton(frame, 1, {0, 90}, call(&ExtraOptions::ExtraTime));
    Object& star = MakeExtraButton(frame, 2, {-250, 90}, call(&ExtraOptions::ExtraStar));
    engine::Button& go = ui::TextButton(w, "GoToTripleBTN", frame, {560, 160}, {0, -220},
                                        inLevel ? "مرحلهٔ بعد" : "شروع", ui::Rgb(60, 170, 90), [self] {
                                          if (ExtraOptions* x = self.get()) x->NextButton(InLevel());
                                        });
    if (inLevel) {
      ui::TextButton(w, "HomeBTN", frame, {400, 130}, {0, -410}, "خانه", ui::Rgb(80, 120, 200), [self] {
        if (ExtraOptions* x = self.get()) x->NextButton(false);
      });
    } else {
      // Back to the home screen without starting: the choices are dropped.
      engine::Handle<Object> panel = &root;
      ui::TextButton(w, "CloseBTN", frame, {110, 110}, {400, 500}, "×", ui::Rgb(200, 60, 70), [panel] {
        Object* p = panel.get();
        if (!p) return;
        ButtonSound();
        p->GetWorld().Destroy(*p);
        state::EnableDisableBTNS(p->GetWorld(), true);
      });
    }

    extras.MagnetBTN = start.MagnetBTN = &magnet;
    extras.TimeBTN = start.TimeBTN = &time;
    extras.StarBTN = start.StarBTN = &star;
    extras.StartBTN = start.GoToTripleBTN = &go.GetObject();
    for (Extra e : kExtras) extras.sprites[size_t(e)] = engine::Sprite::OfLasting(engine::Art::Get(RuleOf(e).icon));
    extras.NoHeartPanel = MakeNoHeartPanel();
    // This does not recurse without end: the call only wraps the builder in another template, and
    // that builder runs when a panel is made from it.
    extras.ReopenPanel = MakeStartPanel();
    extras.BuyPanel = &CreateBuyOpener(w, root);

    // Hint makes the bubble child 0 and the hand child 1. Moving the welcome picture to index 1
    // pushes the hand to 2, so OnShow hides the picture and not the hand.
    Object& enter = Hint(root, "FirstEnterPanel", "برای شروع بازی این دکمه را بزن", {0, -480});
    // Child 1, shown on the very first level only.
    ui::Picture(w, "Welcome", "star", enter, {90, 90}, {310, 60}).GetObject().SetSiblingIndex(1);
    start.FirstEnterPanel = extras.FirstEnterTutorial = &enter;
    start.FirstExtramTutorial = extras.FirstExtramTutorial = &Hint(root, "FirstExtramTutorial", "آهنربای زمان‌دار را امتحان کن", {0, -480});
    start.FirstExtratTutorial = extras.FirstExtratTutorial = &Hint(root, "FirstExtratTutorial", "زمان اضافه را امتحان کن", {0, -480});
    start.FirstExtrasTutorial = extras.FirstExtrasTutorial = &Hint(root, "FirstExtrasTutorial", "ستارهٔ زمان‌دار سکه‌ها را دو برابر می‌کند", {0, -480});
  }};
}

}  // namespace play
