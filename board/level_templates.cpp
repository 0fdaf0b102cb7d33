/*
 * Makes the templates a level is stamped from: bursts, flying collectibles, the shelf with its
 * lock, and the basket. A template is a name and a builder that fills an empty root object, so the
 * builders run for each copy, long after Make has returned, and may capture by value only. The
 * small helpers add one object or component each, and the larger builders also store handles to
 * the parts in the Shelf or Basket component. Sprites come from named art or are drawn here pixel
 * by pixel. The template set and the item sprites are built once, on first use, and then shared.
 */
#include "board/level_templates.h"

#include <string>
#include <vector>

#include "board/basket.h"
#include "board/clear_effects.h"
#include "engine/particle_system.h"
#include "board/chain_piece.h"
#include "engine/art.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/clip_player.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/layout_group.h"
#include "engine/rect_transform.h"
#include "engine/rigidbody2d.h"
#include "engine/shape_image.h"
#include "state/collectible_ui.h"

namespace board {
namespace {

using engine::Object;
using engine::Vec2;

engine::Sprite Art(std::string_view name) { return engine::Sprite::OfLasting(engine::Art::Get(name)); }

Object& Child(Object& parent, std::string name, Vec2 size, Vec2 at = {}) {
  Object& o = parent.GetWorld().CreateObject(std::move(name), &parent);
  engine::RectOf(o).Place({0.5f, 0.5f}, size, at);
  return o;
}

// Touches are off unless `hits` is set, so decoration laid over an item or a button does not block
// it.
engine::Image& Picture(Object& o, std::string_view art, engine::Color color = {1, 1, 1, 1}, bool hits = false) {
  auto& img = o.AddComponent<engine::Image>();
  img.sprite = Art(art);
  img.color = color;
  img.raycastTarget = hits;
  img.preserveAspect = true;
  return img;
}

engine::Label& Text(Object& o, std::string text, float size, engine::Color color = {1, 1, 1, 1}) {
  auto& label = o.AddComponent<engine::Label>();
  label.SetText(std::move(text));
  label.SetFontSize(size);
  label.EditStyle().bold = true;
  label.color = color;
  return label;
}

// The sorting orders used here form one scale: 1 for the back row, 2 for the front row and the
// basket's item, 10 for a lock and 80 for collectibles in flight. A new layer has to find its
// place among them.
void OwnCanvas(Object& o, int order) {
  auto& c = o.AddComponent<engine::Canvas>();
  c.overrideSorting = true;
  c.sortingOrder = order;
}

constexpr Vec2 kSlotSize{100, 100};

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::ClipProperty;

// Each pair is a time in seconds and the value at that time.
AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
  std::vector<engine::Keyframe> k;
  for (auto [t, v] : keys) k.push_back({t, v});
  return AnimationCurve(std::move(k));
}

// The lock's clips: a shake per stage, the opening (grow and vanish), the settle.
void LockClips(Object& lock, bool top) {
  auto& clips = lock.AddComponent<engine::ClipPlayer>();
  // Showing the lock must not start a clip; each one waits to be played by name.
  clips.SetPlayOnShow(false);
  const char* shake = top ? "ChainLock2.1" : "ChainLock1.1";
  // The swing gets smaller and ends at 0, so the lock hangs straight again after each shake.
  clips.AddClip(AnimationClip(shake).AddTrack("", ClipProperty::RotationZ,
                                              Keys({{0, 0}, {0.1f, -14}, {0.2f, 12}, {0.3f, -6}, {0.4f, 0}})));
  if (top) {
    clips.AddClip(AnimationClip("ChainLock2.2").AddTrack("", ClipProperty::RotationZ,
                                                         Keys({{0, 0}, {0.12f, 18}, {0.3f, -10}, {0.45f, 0}})));
    clips.AddClip(AnimationClip("ChainLock2.3").AddTrack("", ClipProperty::RotationZ,
                                                         Keys({{0, 0}, {0.12f, -22}, {0.3f, 14}, {0.5f, 0}})));
    // The rise starts at 40 because LockOverlay places the top lock at y = 40. If one changes
    // without the other, the lock jumps on the first frame. It climbs 70 units while fading out.
    clips.AddClip(AnimationClip("ChainLock2.4")
                      .AddTrack("", ClipProperty::PositionY, Keys({{0, 40}, {0.5f, 110}}))
                      .AddTrack("", ClipProperty::ColorA, Keys({{0, 1}, {0.5f, 0}})));
    clips.AddClip(AnimationClip("ChainRotation2.1").AddTrack("", ClipProperty::RotationZ, Keys({{0, 4}, {0.3f, 0}})));
  } else {
    clips.AddClip(AnimationClip("ChainRotation1.1").AddTrack("", ClipProperty::RotationZ, Keys({{0, 3}, {0.3f, 0}})));
  }
  // Both kinds of lock get this clip. It ends at scale 0, so the lock is out of sight afterwards
  // although its object is still active.
  clips.AddClip(AnimationClip("ChainLock1.2")
                    .AddTrack("", ClipProperty::ScaleX, Keys({{0, 1}, {0.2f, 1.35f}, {0.5f, 0}}))
                    .AddTrack("", ClipProperty::ScaleY, Keys({{0, 1}, {0.2f, 1.35f}, {0.5f, 0}})));
}

// A pop in scale for the combo meter's step.
void PopClip(Object& o, float peak) {
  // Adds a new clip player on every call, so call it once per object. The scale starts and ends at
  // 1, and only the peak at 0.1 seconds differs between callers.
  auto& clips = o.AddComponent<engine::ClipPlayer>();
  clips.SetPlayOnShow(false);
  clips.AddClip(AnimationClip("Pop")
                    .AddTrack("", ClipProperty::ScaleX, Keys({{0, 1}, {0.1f, peak}, {0.25f, 1}}))
                    .AddTrack("", ClipProperty::ScaleY, Keys({{0, 1}, {0.1f, peak}, {0.25f, 1}})));
}

// A shelf cell: a warm back wall between two posts, a top beam and the front
// plank the front row stands on.
engine::Sprite ShelfCell() {
  constexpr int w = 172, h = 92;
  engine::Bitmap bm(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float t = float(y) / float(h);
      engine::Color32 c{uint8_t(226 - 40 * t), uint8_t(184 - 44 * t), uint8_t(132 - 40 * t), 255};
      // Later tests paint over earlier ones, so their order decides the corners: pixel (3, 3) is
      // first post and then beam. At the bottom, row 74 is the plank's light edge, rows 75 to 88
      // its face and rows 89 to 91 its dark underside.
      if (x < 7 || x >= w - 7) c = {128, 78, 40, 255};
      if (y < 7) c = {146, 90, 46, 255};
      if (y >= h - 18) c = y == h - 18 ? engine::Color32{236, 176, 110, 255} : engine::Color32{176, 110, 58, 255};
      if (y >= h - 3) c = {110, 64, 30, 255};
      bm.Set(x, y, c);
    }
  }
  return engine::Sprite::Of(std::make_shared<engine::Bitmap>(std::move(bm)));
}

// The frosted pane of a lock; the cracked one has white cracks across it.
engine::Sprite GlassPane(bool cracked) {
  constexpr int w = 120, h = 76;
  engine::Bitmap bm(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool edge = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
      // Whole-number arithmetic that multiplies before it divides: 240 on the top row, falling to
      // 200 on the last. The result stays within a byte, also after the 40 taken off for red.
      const auto shade = uint8_t(200 + 40 * (h - y) / h);
      // The inside has an alpha of 150, so the items behind a lock can still be made out.
      bm.Set(x, y, edge ? engine::Color32{230, 240, 255, 230} : engine::Color32{uint8_t(shade - 40), shade, 255, 150});
    }
  }
  if (cracked) {
    for (int i = 0; i < 3; ++i) {
      // The three cracks start at x = 42, 60 and 78.
      int x = w / 2 + (i - 1) * 18, y = 0;
      while (y < h) {
        if (x >= 0 && x < w) bm.Set(x, y, {255, 255, 255, 255});
        y += 1;
        // The step is -1, 0 or 1 and changes every five rows, which draws a zigzag. Crack 0 goes
        // left to x = 38 by row 4, runs straight down through row 9 and then turns right. No
        // random numbers are used, so every cracked pane looks the same.
        x += ((y / 5 + i) % 3) - 1;
      }
    }
  }
  return engine::Sprite::Of(std::make_shared<engine::Bitmap>(std::move(bm)));
}

// One slot: its own canvas, the item picture, outline and shadow for the drag,
// child 0 a shine, child 1 the cube mark.
Object& Slot(Object& panel, int index, bool front, Shelf& shelf) {
  // The index is the slot's place in the shelf's First6 arrays and must be 0 to 5: the front row
  // has 0 to 2, the back row 3 to 5.
  Object& slot = Child(panel, std::to_string(index), kSlotSize);
  OwnCanvas(slot, front ? 2 : 1);
  auto& img = slot.AddComponent<engine::Image>();
  // A new slot is empty: its picture is fully transparent and the tag says so.
  img.color = {1, 1, 1, 0};
  img.preserveAspect = true;
  // Only the front row takes touches, so a back item cannot be picked up through the gap in front
  // of it.
  img.raycastTarget = front;
  slot.SetTag("Empty");
  auto& outline = slot.AddComponent<engine::Outline>();
  outline.effectColor = {1, 0.95f, 0.6f, 1};
  outline.SetEnabled(false);
  auto& shadow = slot.AddComponent<engine::Shadow>();
  shadow.distance = {8, -10};
  shadow.SetEnabled(false);
  // Shine has to be created before Cube to keep the child order given above. Any further child
  // belongs after both.
  Object& shine = Child(slot, "Shine", {60, 60}, {-28, 28});
  Picture(shine, "star", {1, 1, 1, 0.8f});
  shine.SetActive(false);
  Object& cube = Child(slot, "Cube", {44, 44}, {34, -34});
  Picture(cube, "cube");
  cube.SetActive(false);
  shelf.First6Sprite[size_t(index)] = &img;
  shelf.First6SpriteGO[size_t(index)] = &slot;
  return slot;
}

Object& Row(Object& shelfObject, const char* name, float y) {
  Object& panel = Child(shelfObject, name, {3 * kSlotSize.x, kSlotSize.y}, {0, y});
  // The panel's name is also its tag, so renaming a row changes both.
  panel.SetTag(name);
  // The layout group sets the slots side by side in the order they are created, so Slot gives them
  // no position.
  auto& layout = panel.AddComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = 2;
  return panel;
}

// A one-shot burst of `count` pictures; sizes and speeds are before the
// burst's own scale tween (to 5, 8 or 10).
engine::Template BurstTemplate(std::string name, std::string_view art, int count, float speed, float size,
                               engine::Color color) {
  // The art name is copied into a string because the builder runs later, when the view's text may
  // be gone.
  return {std::move(name), [art = std::string(art), count, speed, size, color](Object& root) {
            engine::RectOf(root).Place({0.5f, 0.5f}, {20, 20});
            auto& ps = root.AddComponent<engine::ParticleSystem>();
            ps.sprite = Art(art);
            ps.duration = 0.1f;
            // All pictures leave at time 0; nothing follows during the rest of the duration.
            ps.bursts = {{0, count}};
            ps.startLifetime = {0.4f, 0.7f};
            ps.startSpeed = {speed * 0.5f, speed};
            // Each picture gets a random size in this range. A size of 9 gives 5.4 to 9, which is
            // 27 to 45 once the burst has grown to scale 5.
            ps.startSize = {size * 0.6f, size};
            ps.drag = 2;
            ps.startColor = engine::Gradient::Of(color, color);
            // White with falling alpha fades the pictures out and leaves their start colour as it
            // is.
            ps.colorOverLifetime = engine::Gradient::Of({1, 1, 1, 1}, {1, 1, 1, 0});
            root.AddComponent<StopParticle>();
          }};
}

engine::Template Collectible(std::string name, std::string_view art, float curve) {
  return {std::move(name), [art = std::string(art), curve](Object& root) {
            engine::RectOf(root).Place({0.5f, 0.5f}, {72, 72});
            OwnCanvas(root, 80);
            auto& ui = root.AddComponent<state::CollectibleUI>();
            Object& g = Child(root, "Graphic", {72, 72});
            Picture(g, art);
            ui.graphic = &g;
            // The move and the scale curve both end at 1.2 seconds, so a change of flight time has
            // to be made in both.
            ui.moveCurve = engine::AnimationCurve::EaseInOut(0, 0, 1.2f, 1);
            ui.scaleCurve = engine::AnimationCurve({{0, 1}, {0.5f, 1.4f}, {1.2f, 0.8f}});
            ui.destroyWait = 0.08f;
            ui.curveAmount = curve;
          }};
}

// Builds the lock over a shelf and stores its parts in the shelf's fields. Everything hangs under
// the one chain object, so showing or hiding that object switches the whole lock.
void LockOverlay(Object& root, Shelf& shelf, const LevelTemplates& t) {
  Object& chain = Child(root, "ChainOBJ", {0, 0});
  // Stretching replaces the zero size given above, so the glass covers the whole shelf.
  engine::RectOf(chain).Stretch();
  OwnCanvas(chain, 10);
  auto& pane = chain.AddComponent<engine::Image>();
  pane.sprite = GlassPane(false);
  pane.raycastTarget = true;  // a closed shelf swallows touches
  shelf.ChainOBJ = &chain;

  Object& num = Child(chain, "ChainNum", {90, 60}, {0, -62});
  Text(num, std::to_string(kLockCounterStart), 48, {1, 1, 1, 1});
  shelf.ChainNum = &num;

  // Chains across the glass: pins at the corners, links between them.
  const Vec2 corners[4] = {{-150, 80}, {-150, -80}, {150, 80}, {150, -80}};
  // Corners, pins and names are matched by index: entry 1 is the lower left in all three. Reorder
  // them together.
  engine::Handle<Object>* pins[4] = {&shelf.LUpPin, &shelf.LDownPin, &shelf.RUpPin, &shelf.RDownPin};
  const char* pinNames[4] = {"LUpPin", "LDownPin", "RUpPin", "RDownPin"};
  for (int i = 0; i < 4; ++i) {
    Object& pin = Child(chain, pinNames[i], {30, 30}, corners[i]);
    Picture(pin, "circle", {0.55f, 0.55f, 0.6f, 1});
    *pins[i] = &pin;
  }
  struct ChainDef {
    const char* name;
    engine::Handle<Object>* field;
    Vec2 from, to;
  };
  const ChainDef chains[4] = {{"LUpChain", &shelf.LUpChain, corners[0], {0, 0}},
                              {"LDownChain", &shelf.LDownChain, corners[1], {0, 0}},
                              {"RUpChain", &shelf.RUpChain, corners[2], {0, 0}},
                              {"RDownChain", &shelf.RDownChain, corners[3], {0, 0}}};
  for (const ChainDef& c : chains) {
    Object& holder = Child(chain, c.name, {0, 0});
    *c.field = &holder;
    for (int k = 1; k <= 4; ++k) {
      // Dividing by 5 puts four links strictly between the ends, leaving the corner to the pin and
      // the centre to the lock. From (-150, 80) they land on (-120, 64), (-90, 48), (-60, 32) and
      // (-30, 16).
      const Vec2 p = Vec2::Lerp(c.from, c.to, float(k) / 5);
      Object& link = Child(holder, "Link", {34, 34}, p);
      Picture(link, "chain", {0.8f, 0.8f, 0.85f, 1});
    }
  }
  const char* pieceNames[11] = {"RTopUpCh",    "RButtomUpCh", "LTopUpCh",      "LButtomUpCh",
                                "LButtomUpCh2", "LTopDownCh", "LTopDownCh2",  "LButtomDownCh",
                                "RTopDownCh",  "RTopDownCh2", "RButtomDownCh"};
  for (int i = 0; i < 11; ++i) {
    // Spreads the pieces over the glass by index alone: even ones left, odd ones right, 40 to 80
    // units out, each 12 lower than the one before. Piece 0 is at (-40, 60), piece 1 at (50, 48)
    // and piece 10 at (-40, -60).
    const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (40.0f + 10.0f * float(i % 5));
    const float y = 60.0f - 12.0f * float(i);
    Object& piece = Child(chain, pieceNames[i], {30, 30}, {x, y});
    Picture(piece, "chain", {0.7f, 0.7f, 0.75f, 1});
    auto& body = piece.AddComponent<engine::Rigidbody2D>();
    // Without gravity the pieces stay where they are placed until something sets them moving.
    body.SetGravityScale(0);
    piece.AddComponent<ChainPiece>();
    shelf.ChainPieces[size_t(i)] = &piece;
  }
  Object& top = Child(chain, "TopLockCh", {70, 40}, {0, 40});
  Picture(top, "chain", {0.9f, 0.8f, 0.4f, 1});
  LockClips(top, true);
  shelf.TopLockCh = &top;
  Object& lock = Child(chain, "LockCh", {110, 110}, {0, 10});
  Picture(lock, "lock", {1, 0.85f, 0.35f, 1});
  LockClips(lock, false);
  shelf.LockCh = &lock;
  Object& blue = Child(chain, "BlueLockCh", {110, 110}, {0, 20});
  Picture(blue, "lock", {0.45f, 0.7f, 1, 1});
  // The blue lock has the same clips under the same names as the ordinary one, so both can be
  // played alike. It starts hidden.
  LockClips(blue, false);
  blue.SetActive(false);
  shelf.BlueLockCh = &blue;

  Object& pay = Child(chain, "AdButton", {170, 64}, {0, -70});
  auto& face = pay.AddComponent<engine::ShapeImage>();
  face.color = {0.3f, 0.75f, 0.3f, 1};
  face.cornerRadius = 30;
  Object& coin = Child(pay, "Coin", {44, 44}, {-45, 0});
  Picture(coin, "coin");
  Object& price = Child(pay, "Price", {80, 50}, {20, 0});
  // The price is fixed text, not taken from a constant, so a new price has to be written here as
  // well.
  Text(price, "40", 40);
  auto& button = pay.AddComponent<engine::Button>();
  // The action keeps a handle and not a reference, so a click that comes after the shelf is
  // destroyed does nothing.
  engine::Handle<Shelf> owner = &shelf;
  button.onClick.AddSceneAction([owner] {
    if (Shelf* s = owner.get()) s->AdButtonClick();
  });
  pay.SetActive(false);
  shelf.AdButton = &pay;

  Object& glass = Child(chain, "ShatteredGlass", {0, 0});
  for (int i = 0; i < 8; ++i) {
    // Two rows of four: shard 5 is in column 1 of the lower row, at (-40, -45).
    const Vec2 at{-120.0f + 80.0f * float(i % 4), i < 4 ? 45.0f : -45.0f};
    Object& shard = Child(glass, "Shard", {70, 70}, at);
    Picture(shard, "glass_shard", {0.8f, 0.9f, 1, 0.9f});
    auto& body = shard.AddComponent<engine::Rigidbody2D>();
    // A kinematic body is not moved by gravity or forces, so the shards keep their grid until the
    // type is changed.
    body.SetBodyType(engine::BodyType::Kinematic);
  }
  glass.SetActive(false);

  // The pane starts whole; the cracked picture is kept on the shelf, ready to take its place.
  shelf.BreakChainBG = GlassPane(true);
  shelf.GlassExplodePS = t.GlassBurst;
  shelf.ChainExplodePS = t.ChainBurst;
  // A shelf starts open, with the lock built but hidden.
  chain.SetActive(false);
}

LevelTemplates Make() {
  LevelTemplates t;
  t.ClearBurst = BurstTemplate("ExplodePS", "star", 10, 45, 9, {1, 0.95f, 0.6f, 1});
  t.AshBurst = BurstTemplate("AshesExplodePS", "circle", 16, 60, 7, {1, 1, 1, 1});
  t.GlassBurst = BurstTemplate("GlassExplodePS", "glass_shard", 10, 50, 8, {0.8f, 0.9f, 1, 1});
  t.ChainBurst = BurstTemplate("ChainExplodePS", "chain", 8, 45, 8, {0.85f, 0.85f, 0.9f, 1});
  t.ComboBurst = BurstTemplate("ComboExplode", "star", 10, 30, 5, {1, 0.85f, 0.3f, 1});
  t.CoinBurst = BurstTemplate("CoinExplode", "star", 8, 25, 4, {1, 0.85f, 0.2f, 1});
  t.Coin = Collectible("CoinFlight", "coin", 160);
  t.Cube = Collectible("CubeFlight", "cube", 0);
  t.Gem = Collectible("GemFlight", "gem", 0);
  t.Clock = Collectible("ClockFlight", "clock", 160);

  const LevelTemplates copy = t;  // what the shelf's builder hands each shelf
  // The copy is captured by value because t is local to Make. It has to be taken after the bursts
  // are set, or the shelves would get empty ones.
  t.Shelf = {"Shelf", [copy](Object& root) {
               engine::RectOf(root).Place({0, 0}, {357, 226});
               root.SetTag("MainShelf");
               auto& body = root.AddComponent<engine::Image>();
               body.sprite = ShelfCell();
               body.preserveAspect = true;
               body.raycastTarget = true;
               auto& shelf = root.AddComponent<Shelf>();
               shelf.AllSprite = ItemSprites();
               shelf.ExplodePS = copy.ClearBurst;
               shelf.AshesExplodePS = copy.AshBurst;
               // The rows are 46 units apart and the slots 100 high, so the front items partly
               // cover the back ones. The sorting orders in Slot put the front row on top.
               Object& back = Row(root, "BackPanel", 24);
               for (int i = 3; i < 6; ++i) Slot(back, i, false, shelf);
               Object& front = Row(root, "FrontPanel", -22);
               for (int i = 0; i < 3; ++i) Slot(front, i, true, shelf);
               shelf.BackPanel = &back;
               shelf.FrontPanel = &front;
               LockOverlay(root, shelf, copy);
             }};
  t.Basket = {"Basket", [](Object& root) {
                engine::RectOf(root).Place({0, 0}, {357, 226});
                // Aspect is switched off so that the basket fills its 357 by 226 cell exactly.
                Picture(root, "basket").preserveAspect = false;
                auto& basket = root.AddComponent<Basket>();
                Object& front = Child(root, "FrontPanel", {200, 140}, {0, 10});
                Object& back = Child(front, "Back", {150, 150});
                Picture(back, "circle", {1, 1, 1, 0.25f});
                Object& item = Child(front, "Item", {124, 124});
                OwnCanvas(item, 2);
                // The image starts transparent, so no item shows yet. It is the basket picture
                // that takes touches, since the player drags from here.
                auto& middle = Picture(item, "item_0", {1, 1, 1, 0}, true);
                item.SetTag("Movable");
                Object& shine = Child(item, "Shine", {50, 50}, {-30, 30});
                Picture(shine, "star");
                shine.SetActive(false);
                Object& cube = Child(item, "Cube", {44, 44}, {40, -40});
                Picture(cube, "cube");
                cube.SetActive(false);
                item.AddComponent<engine::Outline>().SetEnabled(false);
                item.AddComponent<engine::Shadow>().SetEnabled(false);
                basket.FrontPanel = &front;
                basket.MiddleSprite = &middle;
                basket.Cube = &cube;
                Object& counter = Child(root, "CounterBG", {240, 46}, {0, -86});
                auto& pill = counter.AddComponent<engine::ShapeImage>();
                pill.color = {0.2f, 0.12f, 0.08f, 0.85f};
                pill.circle = true;
                pill.raycastTarget = false;
                Object& pips = Child(counter, "Pips", {160, 30}, {-30, 0});
                auto& row = pips.AddComponent<engine::HorizontalLayoutGroup>();
                row.spacing = 4;
                for (int i = 0; i < 5; ++i) {
                  Object& pip = Child(pips, "Pip", {26, 26});
                  auto& img = Picture(pip, "circle", {0.45f, 0.9f, 0.4f, 1});
                  // Filled pips can be drawn in part, so the row can show more than five steps.
                  img.type = engine::Image::Type::Filled;
                }
                Object& number = Child(counter, "Count", {60, 40}, {85, 0});
                Text(number, "0", 34);
              }};
  return t;
}

}  // namespace

void AddPopClip(Object& object, float peak) { PopClip(object, peak); }

const SpriteList& ItemSprites() {
  static const SpriteList items = [] {
    auto list = std::make_shared<std::vector<engine::Sprite>>();
    // Index k holds the picture item_k, so the list must stay in this order and without gaps.
    for (int k = 0; k < engine::kItemPictureCount; ++k) list->push_back(Art("item_" + std::to_string(k)));
    return SpriteList(std::move(list));
  }();
  return items;
}

const LevelTemplates& GetLevelTemplates() {
  // Built on the first call and kept until the program ends, so callers may hold the reference
  // across scene loads.
  static const LevelTemplates templates = Make();
  return templates;
}

}  // namespace board
