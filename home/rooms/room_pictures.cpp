/*
 * Draws the pictures of the room items: shop and hall icons, marker icons with their discs, and
 * the room cards. ItemLookParts decides shape, pattern and colour for a look, and the room builder
 * uses it too, so icons and furniture stay alike. The icon lists are painted on first use and then
 * kept; their positions are the icon numbers from the tables, and a number nobody draws leaves an
 * empty sprite. Room pictures are not cached here, and their painting is deferred.
 */
#include "home/rooms/room_pictures.h"

#include <memory>
#include <string>

#include "engine/later_bitmap.h"
#include "home/rooms/room_tables.h"
#include "home/rooms/style_controller.h"

namespace home {

namespace {

constexpr int kIconPixels = 128;

engine::Color Wood() { return {0.6f, 0.4f, 0.25f, 1}; }

// Colour and pattern of a single-look item: what it is made of.
engine::Color PlainColour(std::string_view name) {
  if (name == "K_Fridge" || name == "K_Utensils") return {0.86f, 0.88f, 0.9f, 1};
  if (name == "B_BayWindow") return {0.95f, 0.95f, 0.95f, 1};
  return Wood();
}

// Floor furniture casts a shadow; what hangs on a wall or sits on a table does not.
bool Grounded(const Placement& item) { return item.layer >= 4 && item.layer <= 6; }

// The sprite shares ownership of the bitmap, so the pixels live as long as something uses them.
engine::Sprite Keep(engine::Bitmap bm) {
  return engine::Sprite::Of(std::make_shared<const engine::Bitmap>(std::move(bm)));
}

engine::Sprite Icon(const Placement& item, int look) {
  return Keep(art::Paint(ItemLookParts(item, look), item.size, kIconPixels));
}

}  // namespace

std::vector<art::Part> ItemLookParts(const Placement& item, int look) {
  const auto& styles = StyleController::StyleIconsData();
  if (auto it = styles.find(item.name); it != styles.end()) {
    // Out-of-range looks fall back to the nearest of the three. The icon number picks both colour
    // and pattern: icon 7 gives pattern 7 % 3 = 1.
    const int icon = it->second[size_t(std::clamp(look, 0, 2))];
    return art::LookParts(item.kind, item.size, look, icon % 3, art::Swatch(icon), item.glyphs, Grounded(item));
  }
  // Items without a style row have one look, so `look` is ignored from here on.
  const int variant = std::string_view(item.name) == "K_Fridge" ? 2 : 0;
  return art::LookParts(item.kind, item.size, 0, variant, PlainColour(item.name), item.glyphs, Grounded(item));
}

const std::vector<engine::Sprite>& UpgradeIcons() {
  static const std::vector<engine::Sprite> icons = [] {
    std::vector<engine::Sprite> out;
    for (const ItemRow& row : ItemRows()) {
      // Rows may come in any icon order, so the list grows to the highest number met.
      if (size_t(row.index) >= out.size()) out.resize(size_t(row.index) + 1);
      if (out[size_t(row.index)]) continue;  // the first item with an icon draws it
      if (std::string_view(row.name) == "OldTheme") {
        const Placement& piece = OldThemePieces().front();
        out[size_t(row.index)] = Icon(piece, 0);
      } else if (const Placement* item = FindPlacement(row.name)) {
        out[size_t(row.index)] = Icon(*item, 0);
      }
    }
    return out;
  }();
  return icons;
}

const std::vector<engine::Sprite>& HallIcons() {
  static const std::vector<engine::Sprite> icons = [] {
    std::vector<engine::Sprite> out;
    for (const StyleRow& row : StyleRows()) {
      const Placement* item = FindPlacement(row.name);
      // An item without a placement skips the loop, so its icons are left for other rows to draw.
      for (int look = 0; look < 3 && item; ++look) {
        const size_t icon = size_t(row.icons[size_t(look)]);
        if (icon >= out.size()) out.resize(icon + 1);
        // Styles that share an icon number share the picture of the first one met.
        if (!out[icon]) out[icon] = Icon(*item, look);
      }
    }
    return out;
  }();
  return icons;
}

const std::vector<engine::Sprite>& MarkerIcons() {
  static const std::vector<engine::Sprite> icons = [] {
    std::vector<engine::Sprite> out;
    for (const MarkerRow& row : MarkerRows()) {
      if (size_t(row.icon) >= out.size()) out.resize(size_t(row.icon) + 1);
      if (out[size_t(row.icon)]) continue;
      const Placement* item = FindPlacement(row.name);
      if (!item) continue;
      std::vector<art::Part> parts = ItemLookParts(*item, 0);
      engine::Vec2 canvas = item->size;
      if (item->layer <= 1) {
        // A wall or a floor is one pale surface: framed, as a swatch, it reads
        // on the marker's light disc instead of vanishing into it.
        parts.insert(parts.begin(), {art::Part::Shape::Box, {}, item->size * 1.08f, {0.25f, 0.17f, 0.12f, 1},
                                     item->size.x * 0.06f});
        // The canvas must exceed the 1.08 frame or its edge would be cut: a 1080-wide wall has a
        // 1166.4 frame on a 1188 canvas.
        canvas = item->size * 1.1f;
      }
      out[size_t(row.icon)] = Keep(art::Paint(parts, canvas, 96, false));
    }
    return out;
  }();
  return icons;
}

const std::vector<engine::Sprite>& MarkerBackgrounds() {
  static const std::vector<engine::Sprite> backs = [] {
    std::vector<engine::Sprite> out;
    const engine::Color colours[] = {{0.98f, 0.78f, 0.3f, 1}, {1, 1, 1, 1}, {0.55f, 0.85f, 0.6f, 1}, {0.6f, 0.75f, 1, 1}};
    for (const engine::Color& c : colours) {
      // The dark oval is 16 units wider than the coloured one, which leaves an 8-unit rim around
      // it.
      const std::vector<art::Part> disc = {{art::Part::Shape::Oval, {}, {120, 120}, {0.2f, 0.15f, 0.3f, 1}},
                                           {art::Part::Shape::Oval, {}, {104, 104}, c}};
      out.push_back(Keep(art::Paint(disc, {120, 120}, 96, false)));
    }
    return out;
  }();
  return backs;
}

engine::Sprite RoomPicture(const RoomLayout& room) {
  std::vector<art::Part> parts;
  // Parts are positioned relative to their own item, so each copy is shifted to the item's place
  // in the picture.
  auto place = [&](const std::vector<art::Part>& item, engine::Vec2 at) {
    for (art::Part p : item) {
      p.at += at;
      parts.push_back(p);
    }
  };
  // Later parts paint over earlier ones, so this must use the same layer order as the built room.
  std::vector<const Placement*> order;
  for (const Placement& p : room.items) order.push_back(&p);
  std::stable_sort(order.begin(), order.end(), [](const Placement* a, const Placement* b) { return a->layer < b->layer; });
  // The card shows the lower part of the room, where the furniture stands.
  for (const Placement* p : order) place(ItemLookParts(*p, 0), p->at + engine::Vec2{0, 300});
  // Shown only on the catalogue's cards and the next-room panel: painted on a worker.
  constexpr int kWidth = 360, kHeight = 300;
  // The parts are moved into the closure, so the worker owns its data and does not touch the
  // layout or this function's locals.
  return engine::Sprite::Of(engine::PaintLater(kWidth, kHeight, [parts = std::move(parts)] {
    return art::PaintScene(parts, {1080, 1500}, kWidth, kHeight);
  }));
}

}  // namespace home
