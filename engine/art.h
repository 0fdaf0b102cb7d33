#pragma once
// Stand-in pictures made by the game itself: goods drawn from the colour
// emoji font for the item kinds, and generated shapes for everything else.
// Made on first use and cached.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bitmap.h"
#include "engine/sprite.h"

namespace engine {

// How many item kinds have a picture ("item_0" .. "item_<count-1>").
inline constexpr int kItemPictureCount = 96;

class EmojiFont;

// A colour glyph strike (premultiplied BGRA rows, as FreeType gives them)
// box-filtered by `scale` into a straight RGBA picture.
[[nodiscard]] Bitmap ScaleColorStrike(const uint8_t* bgra, int width, int height, int pitch, float scale);

class ArtLibrary {
 public:
  // `emojiFont` is read on the first item picture; when it cannot be read
  // (logged once, naming its package) items are plain coloured shapes.
  explicit ArtLibrary(std::string emojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");
  ~ArtLibrary();
  ArtLibrary(const ArtLibrary&) = delete;
  ArtLibrary& operator=(const ArtLibrary&) = delete;

  // The picture of that name; an unknown name (a bug) gives a magenta
  // square of the same size. Valid while the library lives.
  [[nodiscard]] const Bitmap& Get(std::string_view name);
  // The same picture as a sprite to draw. A shape not made yet is painted
  // on a worker thread and is whole when first drawn (engine/later_bitmap.h);
  // Get() waits for it.
  [[nodiscard]] Sprite Picture(std::string_view name);
  [[nodiscard]] bool Has(std::string_view name) const;
  // Every name Get() knows, items first.
  [[nodiscard]] static std::vector<std::string> Names();

 private:
  Bitmap MakeItem(int index);
  void MakeAllItems();
  std::string emojiPath_;
  std::unique_ptr<EmojiFont> emoji_;
  std::map<std::string, std::shared_ptr<const Bitmap>, std::less<>> cache_;
  std::vector<Bitmap> items_;  // every item picture, made together on first use
};

// The game's shared library. Names: "item_<n>", "coin", "gem", "cube",
// "heart", "clock", "star", "magnet", "wand", "shuffle", "freeze", "lock",
// "chain", "glass_shard", "panel", "button", "button_green", "shelf",
// "basket", "hand", "circle", "white"; and "emoji_<hex>" for any glyph of
// the colour emoji font (a plain shape when the font lacks it).
namespace Art {
// Both safe to call from any thread.
[[nodiscard]] const Bitmap& Get(std::string_view name);
[[nodiscard]] Sprite Picture(std::string_view name);
}

}  // namespace engine
