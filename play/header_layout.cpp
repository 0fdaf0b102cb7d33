/*
 * Builds the level header as a tree of objects and hands the parts to HeaderUITriple, which drives
 * them during play. Names and child order are part of the contract: the timer is looked up as
 * "TimerBackGround", and FreezeOption reaches its parts by child number. Clips are attached here
 * but started elsewhere, by the header's own methods or by the freeze. RedClock and Shine supply
 * the warning picture and the light sweeps.
 */
#include "play/header_layout.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/animation_clip.h"
#include "engine/art.h"
#include "engine/clip_player.h"
#include "engine/rect_transform.h"
#include "board/level_templates.h"
#include "play/finish_panel.h"
#include "play/win_panels.h"
#include "state/ui_kit.h"

namespace play {

using engine::Object;
using engine::Vec2;
using state::ui::Rgb;

namespace {
constexpr Vec2 kTop{0.5f, 1};

// The clock picture turned red, for the last seconds.
engine::Sprite RedClock() {
  // Works on a new bitmap, so the shared clock art keeps its colours for the normal icon.
  auto red = std::make_shared<engine::Bitmap>(engine::Art::Get("clock"));
  for (int y = 0; y < red->height; ++y)
    for (int x = 0; x < red->width; ++x) {
      engine::Color32 c = red->At(x, y);
      // Red gains 90, capped at 255, and green and blue drop to a third: (200, 150, 90) becomes
      // (255, 50, 30). Alpha stays, so the outline does not change.
      red->Set(x, y, {uint8_t(std::min(255, c.r + 90)), uint8_t(c.g / 3), uint8_t(c.b / 3), c.a});
    }
  return engine::Sprite::Of(red);
}

// A shine: a slanted light bar that sweeps across its holder when played.
Object& Shine(engine::World& w, Object& parent, const std::string& name, Vec2 size, Vec2 at) {
  // The clip player sits on the holder and the bar is its first child, which is how
  // RandomizeAnimations finds both.
  Object& holder = state::ui::Node(w, name, parent, size, at);
  engine::ShapeImage& bar = state::ui::Panel(w, "Shine", holder, {26, size.y * 1.1f}, {-size.x / 2, 0},
                                             Rgb(255, 255, 255, 0), 13);
  bar.raycastTarget = false;
  bar.GetObject().GetTransform().SetLocalEulerAngles({0, 0, 20});
  auto& clips = holder.AddComponent<engine::ClipPlayer>();
  engine::AnimationClip sweep("Shine");
  // For a 300 wide holder the bar moves from -150 to 150 in 0.7 s. The track finds the bar by its
  // name, "Shine".
  sweep.AddTrack("Shine", engine::ClipProperty::PositionX,
                 engine::AnimationCurve::EaseInOut(0, -size.x / 2, 0.7f, size.x / 2));
  // Seen only while it sweeps.
  sweep.AddTrack("Shine", engine::ClipProperty::ColorA, engine::AnimationCurve({{0, 0}, {0.35f, 0.45f}, {0.7f, 0}}));
  clips.AddClip(std::move(sweep));
  // Starts switched off; RandomizeAnimations turns on one bar at a time.
  bar.GetObject().SetActive(false);
  return holder;
}
}  // namespace

HeaderUITriple& CreateHeader(engine::World& w, Object& canvas, engine::Label* gold, engine::Label* cube,
                             Object* cubePanel, engine::Template clock) {
  // The root hangs from the top centre. It is 330 high, so an offset of -165, half of that, brings
  // its upper edge level with the canvas top.
  Object& root = state::ui::Node(w, kHeaderName, canvas, {1080, 330}, {0, -165}, kTop);
  auto& header = root.AddComponent<HeaderUITriple>();
  header.GoldTXT = gold;
  header.CubeTXT = cube;
  header.CubePanel = cubePanel;
  if (cubePanel) cubePanel->SetActive(false);  // shown from level 10 on
  header.ClockTemplate = std::move(clock);
  const board::LevelTemplates& templates = board::GetLevelTemplates();
  header.CoinTemplate = templates.Coin;
  header.GemTemplate = templates.Gem;
  header.CongratsPanel = MakeCongratsPanel();
  header.AwardPanel = MakeAwardPanel();
  header.NextPanel = MakeFinishPanel();
  header.explodeParticle = MakeStarBurst();

  // The timer in the middle of the top strip, between the two counters.
  engine::ShapeImage& timerFace = state::ui::Panel(w, "TimerBackGround", root, {300, 96}, {0, 70},
                                                   Rgb(40, 22, 70, 230), 48);
  timerFace.outline = true;
  timerFace.outlineColor = Rgb(255, 214, 120);
  timerFace.outlineWidth = 5;
  Object& timer = timerFace.GetObject();
  // Must be the timer's first child: the freeze hides child 0 to take the clock away.
  engine::Image& clockIcon = state::ui::Picture(w, "ClockIcon", "clock", timer, {84, 84}, {100, 2});
  // Kept so that TimerClock can put the normal picture back after the red one.
  header.OldClk = clockIcon.sprite;
  header.NewClk = RedClock();
  header.ClockIcon = &clockIcon;
  // The second child, which the freeze restyles as child 1. It sits left of the middle to leave
  // room for the clock.
  engine::Label& time = state::ui::Text(w, "TimeTXT", timer, {180, 84}, {-34, 2}, "0:00", 58, true);
  // TimerClock plays this pulse during the last seconds.
  time.GetObject().AddComponent<engine::ClipPlayer>().AddClip(Pulse("TimerWarning", 1.25f, 0.5f));
  header.TimeTXT = &time;
  // The freeze's look: a flake on the label (its child 0) and the ice over the timer (child 2).
  state::ui::Picture(w, "Flake", "freeze", time.GetObject(), {44, 44}, {-92, 28}).GetObject().SetActive(false);
  // Same size and rounding as the timer's face, so it covers it exactly. It has to be built before
  // the added-time text to stay child 2.
  engine::ShapeImage& ice = state::ui::Panel(w, "Frozen", timer, {300, 96}, {}, Rgb(150, 215, 255, 110), 48);
  ice.raycastTarget = false;
  ice.GetObject().SetActive(false);
  // This second player is on the timer itself, apart from the label's, and FreezeOption::Handling
  // starts and stops it.
  timer.AddComponent<engine::ClipPlayer>().AddClip(Pulse("FreezeEnding", 1.08f, 0.5f));
  // Lies almost over the time label, and ExtraTimnEffect shows one in place of the other. The
  // "+30" is plain text, so it has to be changed along with kExtraSeconds.
  engine::Label& added = state::ui::Text(w, "AddTimeText", timer, {200, 84}, {-30, 2}, "+30", 58, true,
                                         Rgb(120, 255, 140));
  added.GetObject().AddComponent<engine::ClipPlayer>().AddClip(Pulse("AddTime", 1.5f, 1.2f));
  added.GetObject().SetActive(false);
  header.AddTimeText = &added.GetObject();

  // Level number on the left, progress on the right, under the strip.
  engine::ShapeImage& levelFace = state::ui::Panel(w, "LevelBackGround", root, {300, 80}, {-360, -70},
                                                   Rgb(226, 70, 96, 230), 40);
  header.LevelTXT = &state::ui::Text(w, "LevelTXT", levelFace.GetObject(), {280, 76}, {0, 2}, "مرحله 1", 46, true);

  engine::ShapeImage& track = state::ui::Panel(w, "ProgressBackGround", root, {340, 80}, {350, -70},
                                               Rgb(40, 22, 70, 230), 40);
  Object& barObject = state::ui::Node(w, "ProgressBar", track.GetObject(), {310, 54}, {});
  auto& bar = barObject.AddComponent<engine::Image>();
  bar.sprite = engine::Sprite::OfLasting(engine::Art::Get("white"));
  bar.color = Rgb(120, 220, 110);
  // The bar keeps its full width and shows only the filled share, which ExplodeDetection raises
  // from 0.
  bar.type = engine::Image::Type::Filled;
  bar.SetFillAmount(0);
  bar.raycastTarget = false;
  header.ProgressBarIMG = &bar;
  // OnFirstFrame replaces the placeholder. The "done/total" form with a single slash matters,
  // because ExplodeDetection parses this label.
  header.ProgressTXT = &state::ui::Text(w, "ProgressTXT", track.GetObject(), {300, 70}, {0, 2}, "0/0", 44, true);

  // Built after the timer's other parts, so the shine does not shift the child numbers the freeze
  // relies on. The list order is the order in which RandomizeAnimations steps through the bars.
  header.ShineAnimated = {&Shine(w, timer, "Shine0", {300, 96}, {}),
                          &Shine(w, levelFace.GetObject(), "Shine1", {300, 80}, {}),
                          &Shine(w, track.GetObject(), "Shine2", {340, 80}, {})};

  // A 40 by 40 star that ExtraTimnEffect scales by 8 and 5, to 320 by 200, enough to reach past
  // the 300 by 96 timer.
  header.TimerExplode = {"TimerExplode", [](Object& o) {
                           engine::RectOf(o).Place(state::ui::kCentre, {40, 40});
                           auto& star = o.AddComponent<engine::Image>();
                           star.sprite = engine::Sprite::OfLasting(engine::Art::Get("star"));
                           star.color = {1, 0.9f, 0.4f, 0.8f};
                           star.raycastTarget = false;
                         }};
  return header;
}

}  // namespace play
