/*
 * Builds the whole object tree of the level scene in one pass and wires the components to each
 * other by handles. The canvas comes first, then background, board panel, header, combo meter and
 * player under it, and last the generator as an object of its own. The combo, the generator and
 * the player hold what play needs later, so an object has to exist before its handle is stored.
 * Bursts, flights, shelves and baskets are not created here, only their shared templates are
 * handed on.
 */
#include "board/level_scene.h"

#include <memory>
#include <string>

#include "board/combo.h"
#include "board/level_templates.h"
#include "board/player_triple.h"
#include "board/spawn_shelfs.h"
#include "engine/art.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/material.h"
#include "engine/rect_transform.h"
#include "engine/shape_image.h"
#include "engine/world.h"

namespace board {
namespace {

using engine::Object;
using engine::Vec2;

// The anchor is a fraction of the parent, with y = 1 at its top edge, and `at` is the offset from
// there. That is why the header and the combo have negative y offsets.
Object& Child(Object& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 at = {}) {
  Object& o = parent.GetWorld().CreateObject(std::move(name), &parent);
  engine::RectOf(o).Place(anchor, size, at);
  return o;
}

// Pictures made here take no touches, so an icon cannot catch a press meant for an item.
engine::Image& Picture(Object& o, std::string_view art) {
  auto& img = o.AddComponent<engine::Image>();
  img.sprite = engine::Art::Picture(art);
  img.preserveAspect = true;
  img.raycastTarget = false;
  return img;
}

engine::Label& Text(Object& o, std::string text, float size) {
  auto& label = o.AddComponent<engine::Label>();
  label.SetText(std::move(text));
  label.SetFontSize(size);
  label.EditStyle().bold = true;
  return label;
}

// A soft vertical gradient, top colour to bottom colour.
engine::Sprite Gradient(engine::Color32 top, engine::Color32 bottom) {
  constexpr int h = 64;
  engine::Bitmap bm(4, h);
  for (int y = 0; y < h; ++y) {
    // Dividing by h - 1 makes t exactly 1 on row 63, so the last row has the full bottom colour.
    // The differences are ints and may be negative: red from 250 to 196 adds -54 * t.
    const float t = float(y) / float(h - 1);
    const engine::Color32 c{uint8_t(top.r + (bottom.r - top.r) * t), uint8_t(top.g + (bottom.g - top.g) * t),
                            uint8_t(top.b + (bottom.b - top.b) * t), 255};
    // The colour changes by row only, so four columns are enough.
    for (int x = 0; x < 4; ++x) bm.Set(x, y, c);
  }
  return engine::Sprite::Of(std::make_shared<engine::Bitmap>(std::move(bm)));
}

// A counter pill at the top: an icon, its background object and a number.
engine::Label& Counter(Object& header, const char* name, const char* background, std::string_view icon, float x,
                       engine::Handle<Object>& backgroundOut) {
  // The parts are laid out to touch without overlapping: the icon covers x from -115 to -45 of the
  // 230 wide pill, and the number from -45 to 95.
  Object& bg = Child(header, background, {0.5f, 0.5f}, {230, 80}, {x, 0});
  auto& pill = bg.AddComponent<engine::ShapeImage>();
  pill.color = {0.16f, 0.1f, 0.22f, 0.85f};
  pill.circle = true;
  pill.raycastTarget = false;
  Object& pic = Child(bg, "Icon", {0.5f, 0.5f}, {70, 70}, {-80, 0});
  Picture(pic, icon);
  Object& number = Child(bg, name, {0.5f, 0.5f}, {140, 70}, {25, 0});
  // The caller gets two results, the background through this handle and the number label as the
  // return value.
  backgroundOut = &bg;
  return Text(number, "0", 46);
}

}  // namespace

void BuildLevelScene(engine::World& world) {
  const LevelTemplates& t = GetLevelTemplates();

  Object& canvas = world.CreateObject("MainCanvasTriple");
  canvas.AddComponent<engine::Canvas>();
  engine::RectOf(canvas).Place({0.5f, 0.5f}, {1080, 1920});

  Object& bg = Child(canvas, "BG", {0.5f, 0.5f}, {1080, 1920});
  auto& bgImage = bg.AddComponent<engine::Image>();
  bgImage.raycastTarget = false;

  Object& panel = Child(canvas, "SpawnPanel", {0.5f, 0.5f}, {1080, 1920});

  Object& header = Child(canvas, "HeaderArea", {0.5f, 1}, {1080, 150}, {0, -95});
  auto& strip = header.AddComponent<engine::ShapeImage>();
  strip.color = {0.35f, 0.2f, 0.45f, 0.6f};
  strip.cornerRadius = 0;
  strip.raycastTarget = false;

  Object& comboObject = Child(canvas, "Combo", {0.5f, 1}, {360, 120}, {0, -250});
  auto& combo = comboObject.AddComponent<Combo>();
  // The counters hang under the header and not under the combo object, so hiding the meter leaves
  // them on screen.
  combo.CoinText = &Counter(header, "CoinText", "CoinBackGround", "coin", 300, combo.CoinBackGround);
  combo.CubeText = &Counter(header, "CubeText", "CubeBackGround", "cube", -300, combo.CubeBackGround);
  combo.Explode = t.ComboBurst;
  combo.CoinExplode = t.CoinBurst;
  combo.CoinFlight = t.Coin;
  combo.CubeFlight = t.Cube;

  Object& meter = Child(comboObject, "Meter", {0.5f, 0.5f}, {360, 120});
  auto& meterFace = meter.AddComponent<engine::ShapeImage>();
  meterFace.color = {0.2f, 0.1f, 0.3f, 0.9f};
  meterFace.circle = true;
  meterFace.raycastTarget = false;
  Object& fill = Child(meter, "Fill", {0.5f, 0.5f}, {320, 18}, {0, -38});
  auto& fillImage = fill.AddComponent<engine::Image>();
  fillImage.sprite = engine::Sprite::OfLasting(engine::Art::Get("white"));
  fillImage.color = {1, 0.75f, 0.2f, 1};
  // A filled image shows a fraction of its sprite, so the bar can run down without its object
  // being resized.
  fillImage.type = engine::Image::Type::Filled;
  fillImage.raycastTarget = false;
  Object& count = Child(meter, "CountText", {0.5f, 0.5f}, {200, 60}, {110, 12});
  combo.CountText = &Text(count, "", 44);
  // The same word is set twice, 3 units apart on both axes, purple for the back and gold for the
  // front, which gives the text depth. A change of wording has to be made in both.
  Object& back = Child(meter, "BackText", {0.5f, 0.5f}, {240, 60}, {-42, 10});
  combo.BackText = &Text(back, "شروع", 40);
  combo.BackText->color = {0.4f, 0.1f, 0.5f, 1};
  Object& front = Child(meter, "FrontText", {0.5f, 0.5f}, {240, 60}, {-45, 13});
  combo.FrontText = &Text(front, "شروع", 40);
  combo.FrontText->color = {1, 0.9f, 0.4f, 1};
  // Each object gets a clip player of its own, so the face, the two words and the count can pop
  // separately and to different peaks.
  AddPopClip(meter, 1.12f);
  AddPopClip(front, 1.3f);
  AddPopClip(back, 1.3f);
  AddPopClip(count, 1.4f);
  combo.Txt = &front;
  combo.Text1 = &back;
  combo.Text2 = &count;
  combo.image = &meter;
  combo.fillImage = &fillImage;
  // Hidden last, once its parts are built and their handles stored.
  meter.SetActive(false);

  Object& player = Child(canvas, "Player", {0.5f, 0.5f}, {0, 0});
  auto& triple = player.AddComponent<PlayerTriple>();
  // The loss panel of the first levels and the shuffle offer are the level play's, set by the scene's builder.
  triple.BlinkMaterial = engine::Material::Create(engine::Shading::Blink, "Blink");

  // This object has no parent, so it sits beside the canvas. It reaches the board only through the
  // panel and background handles set below.
  Object& spawnObject = world.CreateObject("SpawnShelfs");
  auto& spawn = spawnObject.AddComponent<SpawnShelfs>();
  spawn.SpawnPanel = &panel;
  spawn.BG = &bgImage;
  spawn.BGSprites = {Gradient({250, 214, 165, 255}, {196, 120, 90, 255}),
                     Gradient({186, 222, 240, 255}, {92, 130, 190, 255}),
                     Gradient({214, 236, 190, 255}, {110, 160, 100, 255})};
  spawn.ShelfTemplate = t.Shelf;
  spawn.BasketTemplate = t.Basket;
}

void RegisterLevelScene(engine::World& world) { world.RegisterScene(kLevelSceneName, BuildLevelScene); }

}  // namespace board
