/*
 * Builds the templates shown after a win: the praise, the award panel and a single star, with two
 * makers of scale clips for their motion. The builders only lay out objects and attach clips;
 * nothing here starts a clip or fills in the real amounts. Much of the content begins unseen or at
 * zero, ready for the code that plays the sequence. Child order is part of the layout, as the
 * numbers beside the award panel's nodes show.
 */
#include "play/win_panels.h"

#include "engine/art.h"
#include "engine/canvas.h"
#include "engine/clip_player.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "play/level_panels.h"
#include "state/ui_kit.h"

namespace play {

namespace ui = state::ui;
using engine::Object;

// Grows past full size and settles: with from 0.4 and 0.4 seconds, the scale is 0.4 at the start,
// 1.15 at 0.28 s and 1 at 0.4 s. X and Y share the curve, so proportions hold.
engine::AnimationClip PopIn(std::string name, float from, float seconds) {
  engine::AnimationClip clip(std::move(name));
  const engine::AnimationCurve curve({{0, from}, {seconds * 0.7f, 1.15f}, {seconds, 1}});
  clip.AddTrack("", engine::ClipProperty::ScaleX, curve);
  clip.AddTrack("", engine::ClipProperty::ScaleY, curve);
  return clip;
}

// Starts and ends at scale 1, so it can follow PopIn or repeat without a jump. A peak of 1.35 over
// 0.35 seconds is reached at 0.175 s.
engine::AnimationClip Pulse(std::string name, float peak, float seconds) {
  engine::AnimationClip clip(std::move(name));
  const engine::AnimationCurve curve({{0, 1}, {seconds / 2, peak}, {seconds, 1}});
  clip.AddTrack("", engine::ClipProperty::ScaleX, curve);
  clip.AddTrack("", engine::ClipProperty::ScaleY, curve);
  return clip;
}

namespace {

// Reuses the player already on the object, so the repeated calls for one node collect their clips
// in a single player.
engine::ClipPlayer& Clips(Object& o) {
  auto* clips = o.GetComponent<engine::ClipPlayer>();
  return clips ? *clips : o.AddComponent<engine::ClipPlayer>();
}

}  // namespace

engine::Template MakeCongratsPanel() {
  return {"CongratsPanel", [](Object& root) {
            engine::World& w = Backdrop(root).GetWorld();
            Object& praise = ui::Node(w, "Praise", root, {900, 600}, {0, 100});
            auto& tint = praise.AddComponent<engine::ShapeImage>();  // the child's colour the sequence tweens
            // White with alpha 0: the plate behind the star and text is invisible until its colour
            // is tweened.
            tint.color = {1, 1, 1, 0};
            tint.cornerRadius = 80;
            tint.raycastTarget = false;
            ui::Picture(w, "Star", "star", praise, {320, 320}, {0, 120});
            ui::Text(w, "Text", praise, {860, 160}, {0, -160}, "آفرین! مرحله تمام شد", 80, true, ui::Rgb(120, 60, 160));
            Clips(praise).AddClip(PopIn("Congrats", 0.4f, 0.4f));
          }};
}

engine::Template MakeAwardPanel() {
  return {"AwardPanel", [](Object& root) {
            engine::World& w = Backdrop(root).GetWorld();
            // 0: the star bar toward the next reward box.
            Object& stars = ui::Node(w, "StarBar", root, {900, 220}, {0, 420});
            stars.AddComponent<engine::CanvasGroup>();
            ui::Panel(w, "Track", stars, {760, 90}, {0, 0}, ui::Rgb(40, 22, 70), 45).raycastTarget = false;
            // Smaller than the track by 20 each way, which leaves a rim of 10 on every side.
            engine::Image& bar = ui::Picture(w, "Bar", "white", stars, {740, 70}, {0, 0});  // 1
            // Lets the plain white picture stretch to the long shape of the bar.
            bar.preserveAspect = false;
            bar.color = ui::Rgb(255, 200, 60);
            // As a filled image the bar shows only the share set by SetFillAmount, so it starts
            // empty and 0.5 would show half.
            bar.type = engine::Image::Type::Filled;
            bar.SetFillAmount(0);
            ui::Picture(w, "Box", "star", stars, {150, 150}, {-400, 10});                      // 2
            ui::Text(w, "Caption", stars, {700, 70}, {0, 100}, "تا جعبهٔ جایزه", 44, true);   // 3
            ui::Text(w, "Count", stars, {500, 80}, {0, 2}, "0/0", 50, true);                  // 4
            // The entrance goes from 0.2 to 1.15 at 0.35 s and rests at 1 at 0.5 s, the scale at
            // which the pulse below begins.
            Clips(stars).AddClip(PopIn("PogressAnim", 0.2f, 0.5f));
            Clips(stars).AddClip(Pulse("ProgressAnim2", 1.12f, 0.4f));
            // 1: the gems.
            Object& gems = ui::Node(w, "Gems", root, {400, 200}, {0, 60});
            ui::Panel(w, "Pill", gems, {320, 120}, {}, ui::Rgb(30, 18, 60, 220), 60).raycastTarget = false;
            Object& icon = ui::Picture(w, "GemIcon", "gem", gems, {130, 130}, {110, 0}).GetObject();
            // Placed on the icon alone, so the bounce leaves the pill and the number still, while
            // GemAnim scales the whole group.
            Clips(icon).AddClip(Pulse("GemBounce", 1.35f, 0.35f));
            ui::Text(w, "GemCount", gems, {180, 100}, {-50, 2}, "0", 60, true);
            Clips(gems).AddClip(PopIn("GemAnim", 0.2f, 0.45f));
            // 2: the pile of gold won.
            Object& pile = ui::Node(w, "GoldPile", root, {400, 200}, {0, -300});
            ui::Text(w, "Amount", pile, {300, 100}, {0, -110}, "0", 64, true, ui::Rgb(255, 220, 90));
            ui::Picture(w, "Stars", "star", pile, {180, 180}, {0, 30});  // gold, toward the star bar
            Clips(pile).AddClip(PopIn("CubeAnim", 0.2f, 0.4f));
            Clips(pile).AddClip(Pulse("CubeAnim2", 1.2f, 0.3f));
            // 3: the gem's starting point.
            ui::Node(w, "GemStart", root, {10, 10}, {0, -700});
            // The three groups wait hidden to be shown one by one or together; GemStart has no
            // picture and can stay active.
            for (Object* o : {&stars, &gems, &pile}) o->SetActive(false);
          }};
}

// One translucent star of 60 by 60, placed at the centre. It ignores presses, so it does not block
// what lies beneath it.
engine::Template MakeStarBurst() {
  return {"StarBurst", [](Object& o) {
            engine::RectOf(o).Place(ui::kCentre, {60, 60});
            auto& star = o.AddComponent<engine::Image>();
            star.sprite = engine::Sprite::OfLasting(engine::Art::Get("star"));
            star.color = {1, 0.9f, 0.4f, 0.6f};
            star.raycastTarget = false;
          }};
}

}  // namespace play
