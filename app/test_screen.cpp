/*
 * Builds a sample game screen from fixed values, reading no game state: a header, a grid of
 * shelves, a booster bar, a play button and a looping star burst. Small helpers each create a
 * child object, place it and return the component, which the caller then adjusts. Two parts
 * respond to clicks: the booster slots play a tap, and the play button throws coins and raises the
 * coin counter. The click listeners outlive the build call, so what they need is captured as
 * handles, copies or the world itself.
 */
#include "app/test_screen.h"

#include <string>

#include "engine/art.h"
#include "engine/audio_device.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/layout_group.h"
#include "engine/object_tweens.h"
#include "engine/particle_system.h"
#include "engine/rect_transform.h"
#include "engine/shape_image.h"
#include "engine/sound_synth.h"
#include "engine/world.h"

namespace app {

using namespace engine;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1};

// Maps 0 to 255 onto 0 to 1: 255 becomes 1 and 51 becomes 0.2.
Color Rgb(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// `at` is an offset from the anchor and y grows upwards, so a child anchored to the top edge needs
// a negative y to sit inside its parent.
Object& Node(World& w, const std::string& name, Object& parent, Vec2 size, Vec2 at, Vec2 anchor = kCentre) {
  Object& o = w.CreateObject(name, &parent);
  RectOf(o).Place(anchor, size, at);
  return o;
}

ShapeImage& Panel(World& w, const std::string& name, Object& parent, Vec2 size, Vec2 at, Color fill, float radius,
                  Vec2 anchor = kCentre) {
  auto& s = Node(w, name, parent, size, at, anchor).AddComponent<ShapeImage>();
  s.color = fill;
  s.cornerRadius = radius;
  return s;
}

// The art name also names the object. Pictures ignore the pointer, so an icon laid over a button
// does not take its clicks.
Image& Picture(World& w, const std::string& art, Object& parent, Vec2 size, Vec2 at, Vec2 anchor = kCentre) {
  auto& img = Node(w, art, parent, size, at, anchor).AddComponent<Image>();
  img.sprite = Sprite::OfLasting(Art::Get(art));
  img.preserveAspect = true;
  img.raycastTarget = false;
  return img;
}

Label& Text(World& w, const std::string& name, Object& parent, Vec2 size, Vec2 at, const std::string& text, float px,
            bool bold = false, Color color = {1, 1, 1, 1}, Vec2 anchor = kCentre) {
  auto& l = Node(w, name, parent, size, at, anchor).AddComponent<Label>();
  l.SetText(text);
  l.EditStyle().size = px;
  l.EditStyle().bold = bold;
  l.color = color;
  return l;
}

// A vertical two-colour gradient, stretched over the canvas.
std::shared_ptr<const Bitmap> Gradient(Color32 top, Color32 bottom) {
  // Colour changes by row only, so four columns are enough to stretch sideways.
  auto b = std::make_shared<Bitmap>(4, 256);
  for (int y = 0; y < 256; ++y) {
    const float t = y / 255.0f;
    // The subtraction is done in int, so a channel may fall as well as rise. Row 0 gives exactly
    // `top` and row 255 exactly `bottom`; between them the fraction is cut off: from 70 to 214 at
    // row 51, t is 0.2 and 98.8 becomes 98.
    auto mix = [t](uint8_t a, uint8_t c) { return uint8_t(a + (c - a) * t); };
    for (int x = 0; x < 4; ++x) b->Set(x, y, {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 255});
  }
  return b;
}

// A counter pill: icon on the right (the text reads right to left), value on the left.
Label& Counter(World& w, Object& parent, const std::string& icon, const std::string& value, Vec2 at) {
  // Anchored to the parent's top centre. The radius of 42 is half the height of 84, which makes
  // the ends round.
  ShapeImage& pill = Panel(w, icon + "Counter", parent, {250, 84}, at, Rgb(30, 18, 60, 200), 42, {0.5f, 1});
  pill.outline = true;
  pill.outlineColor = Rgb(255, 255, 255, 90);
  pill.outlineWidth = 4;
  Picture(w, icon, pill.GetObject(), {96, 96}, {80, 0});
  return Text(w, "Value", pill.GetObject(), {150, 80}, {-30, 0}, value, 46, true);
}

// Throws `count` particles at once, at time 0. The longest life, 1.1 s, is shorter than the 1.4 s
// duration, so when the system loops one burst has died out before the next. No sprite is set
// here: the callers choose it, and also whether the system loops or destroys its object.
ParticleSystem& Burst(Object& at, Color a, Color b, int count) {
  auto& ps = at.AddComponent<ParticleSystem>();
  ps.bursts = {{0, count}};
  ps.duration = 1.4f;
  ps.startLifetime = {0.6f, 1.1f};
  ps.startSpeed = {380, 900};
  ps.startSize = {18, 44};
  ps.gravity = 900;
  ps.drag = 1.2f;
  // This is the engine's Gradient type, not the function above: a name before :: is looked up
  // among types and namespaces only.
  ps.startColor = Gradient::Of(a, b);
  // Size factors over each life: full at birth, 0.8 at 70 percent, nothing at the end. The colour
  // keys below hold full opacity until 60 percent and then fade out.
  ps.sizeOverLifetime.keys = {{0, 1}, {0.7f, 0.8f}, {1, 0}};
  ps.colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {0.6f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
  ps.sortingOrder = 50;
  return ps;
}

void Shelves(World& w, Object& board) {
  int kind = 0;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // Columns fall at x -335, 0 and 335, rows at y 250, -5 and -260. With shelves of 320x190
      // that leaves gaps of 15 across and 65 down.
      const Vec2 at{(col - 1) * 335.0f, 250 - row * 255.0f};
      ShapeImage& shelf = Panel(w, "Shelf", board, {320, 190}, at, Rgb(176, 112, 66), 26);
      shelf.outline = true;
      shelf.outlineColor = Rgb(110, 62, 32);
      shelf.outlineWidth = 8;
      Panel(w, "Plank", shelf.GetObject(), {296, 26}, {0, -66}, Rgb(120, 70, 38), 12);
      // The row behind is dimmed and a little smaller; the front row is drawn over it.
      Object& back = Node(w, "BackPanel", shelf.GetObject(), {300, 110}, {0, 22});
      // The layout group spaces the items, so they are created without a position of their own.
      back.AddComponent<HorizontalLayoutGroup>().spacing = 8;
      Object& front = Node(w, "FrontPanel", shelf.GetObject(), {300, 120}, {0, -6});
      front.AddComponent<HorizontalLayoutGroup>().spacing = 2;
      for (int i = 0; i < 3; ++i) {
        // Offsets the back row from the front one: shelf 1 asks for 10, 11 and 12 behind 1, 2 and
        // 3. The remainder keeps the index within the item pictures.
        Image& b = Picture(w, "item_" + std::to_string((kind * 7 + i + 3) % kItemPictureCount), back, {82, 82}, {});
        b.color = Rgb(76, 76, 76, 204);
        b.GetObject().GetTransform().SetLocalScale({0.95f, 0.95f, 1});
        // Every third shelf holds a triple in front, like a board about to clear.
        const int k = kind % 3 == 0 ? kind : kind + i;
        // Shelf 0 gets 0, 0, 0 and shelf 3 gets 3, 3, 3, while shelf 1 gets 1, 2, 3.
        Picture(w, "item_" + std::to_string(k % kItemPictureCount), front, {96, 96}, {});
      }
      ++kind;
    }
}

void BoosterBar(World& w, Object& canvas) {
  ShapeImage& bar = Panel(w, "FooterPanel", canvas, {1000, 200}, {0, 330}, Rgb(30, 18, 60, 190), 48, {0.5f, 0});
  bar.GetObject().AddComponent<HorizontalLayoutGroup>().spacing = 40;
  int count = 1;
  // Synthesised once, before the loop, and shared by the listeners of all four slots.
  auto tap = SynthesiseSound("pause_touch");
  for (const char* name : {"magnet", "wand", "shuffle", "freeze"}) {
    ShapeImage& slot = Panel(w, std::string(name) + "BTN", bar.GetObject(), {170, 170}, {}, Rgb(98, 72, 190), 40);
    slot.outline = true;
    slot.outlineColor = Rgb(190, 170, 255);
    slot.outlineWidth = 6;
    slot.GetObject().AddComponent<Button>().onClick.AddListener([&w, tap] { w.Service<AudioDevice>().Play(tap, 1, false); });
    Picture(w, name, slot.GetObject(), {120, 120}, {0, 4});
    ShapeImage& badge = Panel(w, "Badge", slot.GetObject(), {60, 60}, {62, 62}, Rgb(230, 50, 70), 30);
    badge.circle = true;
    // The badge overlaps the slot's corner; ignoring the pointer leaves a click there to the
    // button.
    badge.raycastTarget = false;
    const std::string digits[] = {"۰", "۱", "۲", "۳", "۴"};
    // The four slots use entries 1 to 4. A fifth booster would read past the array, so `digits`
    // must grow with the list of names.
    Text(w, "Count", badge.GetObject(), {60, 60}, {0, 2}, digits[count++], 36, true);
  }
}

}  // namespace

void BuildTestScreen(World& w) {
  Object& canvas = w.CreateObject("MainCanvasTriple");
  canvas.AddComponent<Canvas>();

  auto& bg = Node(w, "Background", canvas, {0, 0}, {}).AddComponent<Image>();
  // Takes the place of the zero size given above and makes the background follow the canvas.
  RectOf(bg.GetObject()).Stretch();
  bg.sprite = Sprite::Of(Gradient({70, 44, 150, 255}, {214, 96, 150, 255}));
  bg.raycastTarget = false;
  for (int i = 0; i < 6; ++i) {
    // Each circle is 70 wider and 170 further right than the last, and the heights repeat every
    // three: the first is 260 wide at (-420, 540), the last 610 wide at (430, 20).
    ShapeImage& glow = Panel(w, "Glow", canvas, {260.0f + 70 * i, 260.0f + 70 * i},
                             {-420.0f + 170 * i, 540.0f - 260 * (i % 3)}, Rgb(255, 255, 255, 14), 0);
    glow.circle = true;
    glow.raycastTarget = false;
  }

  // Header: counters, level ribbon, timer ring, the level's line of text.
  Object& header = Node(w, "HeaderPanelTriple", canvas, {1080, 560}, {0, 0}, {0.5f, 1});
  // With the pivot on its top edge the header hangs down from the top of the canvas; the position
  // is then set again for the new pivot.
  RectOf(header).pivot = {0.5f, 1};
  RectOf(header).SetAnchoredPosition({0, 0});
  // The one counter whose label is kept, because the play button updates it.
  Label& coins = Counter(w, header, "coin", "۱۲۵۰", {-330, -70});
  Counter(w, header, "heart", "۵", {0, -70});
  Counter(w, header, "gem", "۳۰", {330, -70});

  ShapeImage& ribbon = Panel(w, "Ribbon", header, {620, 130}, {0, -250}, Rgb(255, 150, 40), 65, kTop);
  ribbon.outline = true;
  ribbon.outlineColor = Rgb(255, 236, 170);
  ribbon.outlineWidth = 8;
  ribbon.GetObject().AddComponent<Shadow>().distance = {0, -10};
  Text(w, "LevelText", ribbon.GetObject(), {600, 120}, {0, 4}, "مرحله ۱۲", 76, true);
  Text(w, "Hint", header, {1000, 90}, {0, -390}, "کالاهای هم‌شکل را کنار هم بچین تا سه‌تایی جور شوند!", 42, false,
       Rgb(255, 244, 214), kTop);

  ShapeImage& ring = Panel(w, "TimerBackGround", header, {150, 150}, {-420, -250}, Rgb(30, 18, 60, 220), 0, kTop);
  ring.circle = true;
  auto& fill = Node(w, "TimerFill", ring.GetObject(), {130, 130}, {}).AddComponent<Image>();
  fill.sprite = Sprite::OfLasting(Art::Get("circle"));
  fill.color = Rgb(120, 230, 120);
  fill.type = Image::Type::Filled;
  fill.fill = {FillMethod::Radial360, 2, true, 0.72f};
  // Covers the middle of the 130 wide disc with a 96 wide one, leaving a green band 17 thick. It
  // must come after the fill and before the time text to lie between them.
  Panel(w, "TimerHole", ring.GetObject(), {96, 96}, {}, Rgb(30, 18, 60), 0).circle = true;
  Text(w, "TimeText", ring.GetObject(), {110, 60}, {0, 0}, "۱:۳۰", 36, true);
  Picture(w, "star", header, {130, 130}, {420, -250}, kTop);

  Object& board = Node(w, "Board", canvas, {1080, 800}, {0, -60});
  Shelves(w, board);
  BoosterBar(w, canvas);

  // The play button: reacts to the pointer (tint, press) and bursts coins on click.
  ShapeImage& play = Panel(w, "PlayBTN", canvas, {520, 150}, {0, 140}, Rgb(88, 196, 70), 75, {0.5f, 0});
  play.outline = true;
  play.outlineColor = Rgb(220, 255, 200);
  play.outlineWidth = 8;
  play.GetObject().AddComponent<Shadow>().distance = {0, -12};
  Text(w, "Label", play.GetObject(), {500, 140}, {0, 4}, "بازی", 72, true);
  auto& button = play.GetObject().AddComponent<Button>();
  // Handles rather than references, so the listener can tell whether the label and the button
  // still exist when it runs.
  Handle<Label> coinText = &coins;
  Handle<Object> playObject = &play.GetObject();
  // Must match the text given to the coin counter above. The listener keeps its own copy and
  // changes it on each click, which is why the lambda is mutable.
  int total = 1250;
  auto chime = SynthesiseSound("sound_starfall2");
  button.onClick.AddListener([&w, coinText, playObject, total, chime]() mutable {
    if (!playObject) return;
    w.Service<AudioDevice>().Play(chime, 1, false);
    Object& fx = w.CreateObject("CoinBurst", playObject.get());
    RectOf(fx).Place({0.5f, 0.5f}, {10, 10});
    ParticleSystem& ps = Burst(fx, Rgb(255, 220, 60), Rgb(255, 140, 20), 40);
    ps.sprite = Sprite::OfLasting(Art::Get("coin"));
    // Removes the burst's object once it has played out; otherwise each click would leave one more
    // child under the button.
    ps.stopAction = ParticleSystem::StopAction::Destroy;
    total += 10;
    if (Label* l = coinText.get()) {
      std::string digits;
      // Each of these digits takes two bytes in UTF-8, so digit d starts at byte 2 * d: '6' takes
      // bytes 12 and 13. The first click shows 1260 this way.
      for (char c : std::to_string(total)) digits += std::string("۰۱۲۳۴۵۶۷۸۹").substr(size_t(c - '0') * 2, 2);
      l->SetText(digits);
      Handle<Object> pop = &l->GetObject();
      // Grows the counter, then brings it back to a fixed scale of 1, so quick clicks do not add
      // up. The handle is tested again because the label may be gone by the time the first tween
      // ends.
      ScaleTo(l->GetObject(), 1.25f, 0.08f)->OnComplete([pop] {
        if (pop) ScaleTo(*pop.get(), 1.0f, 0.12f);
      });
    }
  });

  // A burst of stars over the ribbon, again every 1.4 s.
  Object& stars = Node(w, "StarBurst", ribbon.GetObject(), {10, 10}, {0, 0});
  ParticleSystem& sp = Burst(stars, Rgb(255, 255, 160), Rgb(255, 120, 200), 36);
  // Keeps the system bursting, so unlike the coins it is given no stop action.
  sp.looping = true;
  sp.sprite = Sprite::OfLasting(Art::Get("star"));
  sp.startRotation = {0, 360};
  sp.rotationSpeed = 180;
}

}  // namespace app
