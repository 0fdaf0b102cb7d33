/*
 * Turns the room tables into object trees and into the list of rooms the home scene uses. Each
 * list entry carries a template that builds its room on demand: bare shell first, then the items
 * from low layer to high with their looks, then, in the first room, the old look on top. The built
 * items are finally registered with the room's Upgrade component in item-table order. Object names
 * are the contract here: items are found again by name, looks are named by number, and the
 * cleaning clip reaches its targets by name.
 */
#include "home/rooms/room_list.h"

#include <algorithm>

#include "engine/animation_clip.h"
#include "engine/clip_player.h"
#include "engine/rect_transform.h"
#include "home/rooms/room_art.h"
#include "home/rooms/room_layouts.h"
#include "home/rooms/room_pictures.h"
#include "home/rooms/room_tables.h"
#include "home/rooms/style_controller.h"
#include "home/rooms/upgrade.h"

namespace home {

namespace {

using engine::Object;
using engine::World;

// Anchors the child to its parent's centre, so `at` is an offset from that centre in canvas units,
// the form in which the layout tables give positions.
Object& Node(World& w, const std::string& name, Object& parent, engine::Vec2 at, engine::Vec2 size) {
  Object& o = w.CreateObject(name, &parent);
  engine::RectOf(o).Place({0.5f, 0.5f}, size, at);
  return o;
}

// A look: a group at the item's place with up to three parts, each a few
// shapes, that start hidden and appear one by one when the look is revealed.
void Look(World& w, Object& item, const Placement& p, int look) {
  Object& group = Node(w, std::to_string(look), item, {}, p.size);
  const std::vector<art::Part> shapes = ItemLookParts(p, look);
  const size_t parts = std::min<size_t>(3, shapes.size());
  for (size_t k = 0; k < parts; ++k) {
    Object& part = Node(w, "Part" + std::to_string(k), group, {}, p.size);
    // Splits the shapes into consecutive runs without gap or overlap: 5 shapes in 3 parts give
    // 0-1, 1-3 and 3-5, so 1, 2 and 2 shapes. With no shapes the loop never runs, so there is no
    // division by zero.
    const size_t from = shapes.size() * k / parts, to = shapes.size() * (k + 1) / parts;
    art::Build(w, part, std::vector<art::Part>(shapes.begin() + long(from), shapes.begin() + long(to)), false);
    // Only the part is switched off; its shapes are built visible, so activating the part is
    // enough to show them.
    part.SetActive(false);
  }
}

// The cleaning of one piece: the dirt shrinks away and a sparkle pops.
engine::AnimationClip CleanClip() {
  engine::AnimationClip clip("Clean");
  // The track names must match the children that Piece creates beside the clip player. The sparkle
  // peaks at 0.25, while the dirt is nearly gone, and is back to nothing at 0.55.
  clip.AddTrack("Dirt", engine::ClipProperty::ScaleX, engine::AnimationCurve::EaseInOut(0, 1, 0.3f, 0))
      .AddTrack("Dirt", engine::ClipProperty::ScaleY, engine::AnimationCurve::EaseInOut(0, 1, 0.3f, 0))
      .AddTrack("Sparkle", engine::ClipProperty::ScaleX,
                engine::AnimationCurve({{0, 0}, {0.25f, 1.4f}, {0.55f, 0}}))
      .AddTrack("Sparkle", engine::ClipProperty::ScaleY,
                engine::AnimationCurve({{0, 0}, {0.25f, 1.4f}, {0.55f, 0}}));
  return clip;
}

// A piece of the old look: its child 0 carries the cleaning clip, over the
// dirt itself and a sparkle.
void Piece(World& w, Object& old, const std::string& name, engine::Vec2 at, engine::Vec2 size,
           const std::vector<art::Part>& dirt) {
  Object& o = Node(w, name, old, at, size);
  Object& clean = Node(w, "Clean", o, {}, size);
  clean.AddComponent<engine::ClipPlayer>().AddClip(CleanClip());
  art::Build(w, Node(w, "Dirt", clean, {}, size), dirt, false);
  Object& sparkle = Node(w, "Sparkle", clean, {}, size);
  const float s = std::min(size.x, size.y);
  art::Build(w, sparkle, {{art::Part::Shape::Glyph, {}, {s, s}, {1, 1, 1, 1}, 0, 0x2728}}, false);
  // Matches the clip's first key, so the sparkle stays unseen until the cleaning plays.
  sparkle.GetTransform().SetLocalScale({0, 0, 1});
}

Object& OldTheme(World& w, Object& room) {
  Object& old = Node(w, "OldTheme", room, {}, {1080, 1920});
  const engine::Color stain{0.35f, 0.27f, 0.18f, 0.35f};
  Piece(w, old, "Stains", {}, {1080, 1920},
        {{art::Part::Shape::Oval, {-250, 420}, {360, 220}, stain},
         {art::Part::Shape::Oval, {300, 120}, {260, 160}, stain},
         {art::Part::Shape::Oval, {-100, -520}, {420, 160}, stain},
         {art::Part::Shape::Box, {380, 560}, {12, 300}, {0.3f, 0.25f, 0.2f, 0.5f}, 4}});
  // A piece casts a shadow only if its centre lies below the floor's top edge, -605 + 710 / 2 =
  // -250: Box1 at -640 does, Web1 at 800 does not.
  for (const Placement& piece : OldThemePieces())
    Piece(w, old, piece.name, piece.at, piece.size,
          art::LookParts(piece.kind, piece.size, 0, 0, {1, 1, 1, 1}, piece.glyphs, piece.at.y < kFloorAt.y + kFloorSize.y / 2));
  return old;
}

void Shell(World& w, Object& room, const RoomLayout& layout) {
  Object& shell = Node(w, "Bare", room, {}, {1080, 1920});
  // The wall spans y -250 to 960 and the floor -960 to -250; the 10-unit strip covers the seam
  // where they meet.
  std::vector<art::Part> parts = {
      {art::Part::Shape::Box, kWallAt, kWallSize, layout.bareWall},
      {art::Part::Shape::Box, kFloorAt, kFloorSize, layout.bareFloor},
      {art::Part::Shape::Box, {0, kFloorAt.y + kFloorSize.y / 2}, {1080, 10}, {0.4f, 0.36f, 0.32f, 1}},
  };
  art::Build(w, shell, parts, false);
}

// The bare window stays in view over whatever wall is bought.
void ShellWindow(World& w, Object& room, const RoomLayout& layout) {
  if (!layout.window) return;
  Object& window = Node(w, "BareWindow", room, layout.windowAt, layout.windowSize);
  art::Build(w, window, art::LookParts(art::Furniture::Window, layout.windowSize, 0, 0, {0.85f, 0.85f, 0.85f, 1}, {}), false);
}

// Where an item's marker sits in its own space: walls and floors, which
// span the room, keep theirs to a side so they do not cover the furniture's.
engine::Vec2 MarkerSpot(const Placement& p) {
  // In the default case the marker sits 40 below the item's top edge, but at most 120 above its
  // centre: a height of 100 gives 10, a height of 330 gives 120.
  switch (p.kind) {
    case art::Furniture::Wall: return {-400, 260};
    case art::Furniture::Floor: return {420, -230};
    case art::Furniture::Rug: return {p.size.x * 0.36f, 0};
    default: return {0, std::min(p.size.y / 2, 160.0f) - 40};
  }
}

void BuildRoom(Object& root, const RoomLayout& layout, bool withOldTheme) {
  World& w = root.GetWorld();
  engine::RectOf(root).Stretch();
  auto& upgrade = root.AddComponent<Upgrade>();
  Shell(w, root, layout);

  std::vector<const Placement*> order;
  for (const Placement& p : layout.items) order.push_back(&p);
  // Sorting pointers leaves the layout table untouched, and the stable sort keeps table order
  // within a layer.
  std::stable_sort(order.begin(), order.end(), [](const Placement* a, const Placement* b) { return a->layer < b->layer; });
  const auto& styles = StyleController::StyleIconsData();
  bool windowMade = false;
  for (const Placement* p : order) {
    // Walls and floors are layers 0 and 1, so the window is made just before the first item above
    // them, and curtains end up in front of it.
    if (p->layer >= 2 && !windowMade) {
      ShellWindow(w, root, layout);
      windowMade = true;
    }
    Object& item = Node(w, p->name, root, p->at, p->size);
    // Only items in the style table get three looks and a marker point; any other item has the
    // single look "0".
    if (styles.contains(p->name)) {
      for (int look = 0; look < 3; ++look) Look(w, item, *p, look);
      Object& point = Node(w, "ObjectiveIndicatorPoint", item, {}, {10, 10});
      Node(w, "Point", point, MarkerSpot(*p), {10, 10});
    } else {
      Look(w, item, *p, 0);
    }
  }
  Object* old = withOldTheme ? &OldTheme(w, root) : nullptr;

  // Offer order is the item table's order.
  for (const ItemRow& row : ItemRows()) {
    // Outside the first room `old` is null, so the "OldTheme" row is skipped there.
    Object* item = std::string_view(row.name) == "OldTheme" ? old : root.FindChild(row.name);
    // Keeps only this room's rows. "OldTheme" carries no room prefix and is let through by the
    // pointer comparison.
    if (!item || (item != old && !std::string_view(row.name).starts_with(layout.prefix))) continue;
    upgrade.AllUpgradeItems->push_back(item);
    upgrade.UpgradeItems->push_back(item);
    if (styles.contains(row.name)) upgrade.AllUpgrades->push_back(item);
  }
}

}  // namespace

std::vector<DecorLevel> MakeDecorSurface() {
  std::vector<DecorLevel> rooms;
  const auto& layouts = RoomLayouts();
  for (size_t i = 0; i < layouts.size(); ++i) {
    const RoomLayout& layout = layouts[i];
    const bool first = i == 0;  // the old look is cleaned once, in the first room
    DecorLevel room;
    // Drops the prefix's trailing underscore, so "KR_" gives "Room_KR". The layout is captured by
    // reference, which works because the table outlives the template.
    room.DecorPref = engine::Template{std::string("Room_") + std::string(layout.prefix).substr(0, std::string(layout.prefix).size() - 1),
                                      [&layout, first](Object& root) { BuildRoom(root, layout, first); }};
    // The old look counts as one item however many pieces it has: the first room has 20 + 1 = 21.
    room.UpgradeCount = int(layout.items.size()) + (first ? 1 : 0);
    room.DecorName = layout.DecorName;
    room.Mainimg = RoomPicture(layout);
    rooms.push_back(std::move(room));
  }
  return rooms;
}

const std::vector<DecorLevel>& RoomList() {
  static const std::vector<DecorLevel> rooms = MakeDecorSurface();
  return rooms;
}

std::string RoomName(int index) {
  const auto& layouts = RoomLayouts();
  // The negative test must come before the cast, which would turn -1 into a huge index.
  return index >= 0 && size_t(index) < layouts.size() ? layouts[size_t(index)].DecorName : "";
}

}  // namespace home
