#include "engine/art.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/art_shapes.h"
#include "engine/bug.h"
#include "engine/later_bitmap.h"
#include "engine/log.h"

namespace engine {
namespace {

constexpr int kItemSize = 128;

// One goods emoji per item kind; ordered so that neighbouring kinds differ
// in colour as well as in shape.
constexpr char32_t kGoods[kItemPictureCount] = {
    0x1F34E, 0x1F34C, 0x1F347, 0x1F34A, 0x1F349, 0x1F353, 0x1F34D, 0x1F352,  // apple .. cherries
    0x1F95D, 0x1F351, 0x1F34B, 0x1F350, 0x1F965, 0x1F951, 0x1F346, 0x1F955,  // kiwi .. carrot
    0x1F33D, 0x1F336, 0x1F966, 0x1F344, 0x1F95C, 0x1F35E, 0x1F950, 0x1F968,  // corn .. pretzel
    0x1F9C0, 0x1F357, 0x1F354, 0x1F35F, 0x1F355, 0x1F32D, 0x1F32E, 0x1F95A,  // cheese .. egg
    0x1F373, 0x1F957, 0x1F37F, 0x1F96B, 0x1F359, 0x1F363, 0x1F364, 0x1F95F,  // pan .. dumpling
    0x1F980, 0x1F366, 0x1F369, 0x1F36A, 0x1F382, 0x1F9C1, 0x1F36B, 0x1F36D,  // crab .. lollipop
    0x1F36F, 0x1F37C, 0x1F95B, 0x2615,  0x1F36E, 0x1F370, 0x1F964, 0x1F9C3,  // honey .. juice box
    0x1F9F8, 0x1FA80, 0x1FA81, 0x26BD,  0x1F3C0, 0x1F3C8, 0x1F3BE, 0x1F3B1,  // teddy .. pool ball
    0x1F3B2, 0x1F9E9, 0x1FA86, 0x1F388, 0x1F381, 0x1F380, 0x1F9F6, 0x1F45B,  // die .. purse
    0x1F452, 0x1F3A9, 0x1F45F, 0x1F460, 0x1F45C, 0x1F392, 0x1F9E6, 0x1F9E3,  // hat .. scarf
    0x1F457, 0x1F455, 0x1F484, 0x1F48D, 0x1F511, 0x1F4A1, 0x1F9F4, 0x1F9FB,  // dress .. toilet roll
    0x1F9FC, 0x1FAA3, 0x1FA91, 0x1F4F1, 0x1F4F7, 0x1F3A7, 0x1F3B8, 0x1F4DA,  // soap .. books
};

}  // namespace

// Box filter; stores straight (not premultiplied) RGBA.
Bitmap ScaleColorStrike(const uint8_t* bgra, int w, int h, int pitch, float scale) {
  if (w <= 0 || h <= 0 || scale <= 0) return {};
  const int dw = std::max(1, int(std::lround(w * scale))), dh = std::max(1, int(std::lround(h * scale)));
  Bitmap out(dw, dh);
  // Each output column and row covers the same source span on every line: find them once.
  std::vector<int> xs0(static_cast<size_t>(dw)), xs1(static_cast<size_t>(dw));
  for (int x = 0; x < dw; ++x) {
    xs0[size_t(x)] = int(x / scale);
    xs1[size_t(x)] = std::min(w, std::max(xs0[size_t(x)] + 1, std::min(w, int((x + 1) / scale))));
  }
  // Exact integer sums; the rounding matches the float forms (sums stay far below 2^24).
  auto straight = [](uint32_t c, uint32_t a) { return uint8_t(std::min<uint32_t>(255, (c * 510 + a) / (2 * a))); };
  for (int y = 0; y < dh; ++y) {
    const int y0 = int(y / scale), y1 = std::min(h, std::max(y0 + 1, std::min(h, int((y + 1) / scale))));
    for (int x = 0; x < dw; ++x) {
      const int x0 = xs0[size_t(x)], x1 = xs1[size_t(x)];
      uint32_t b = 0, g = 0, r = 0, a = 0;
      for (int sy = y0; sy < y1; ++sy) {
        const uint8_t* p = bgra + long(sy) * pitch + x0 * 4;
        for (int sx = x0; sx < x1; ++sx, p += 4) {
          b += p[0];
          g += p[1];
          r += p[2];
          a += p[3];
        }
      }
      if (y0 >= h || x0 >= w || a == 0) continue;
      const uint32_t n = uint32_t((y1 - y0) * (x1 - x0));
      out.Set(x, y, {straight(r, a), straight(g, a), straight(b, a), uint8_t((a * 2 + n) / (2 * n))});
    }
  }
  return out;
}

// Reads the colour emoji strike through FreeType.
class EmojiFont {
 public:
  explicit EmojiFont(const std::string& path) {
    if (FT_Init_FreeType(&library_) != 0) return;
    if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
      face_ = nullptr;
      Log::Error("emoji font missing: " + path +
                 " (install the Debian package fonts-noto-color-emoji); items get plain shapes");
      return;
    }
    // A bitmap font: pick its fixed strike rather than a scalable size.
    if (face_->num_fixed_sizes > 0) FT_Select_Size(face_, 0);
  }
  ~EmojiFont() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }
  EmojiFont(const EmojiFont&) = delete;
  EmojiFont& operator=(const EmojiFont&) = delete;
  [[nodiscard]] bool Ok() const { return face_ != nullptr; }

  // The emoji scaled into a size x size square; empty when it cannot be read.
  Bitmap Render(char32_t code, int size) {
    if (!face_) return {};
    FT_UInt index = FT_Get_Char_Index(face_, code);
    if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_COLOR) != 0) return {};
    if (face_->glyph->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) != 0)
      return {};
    const FT_Bitmap& src = face_->glyph->bitmap;
    if (src.pixel_mode != FT_PIXEL_MODE_BGRA || src.width == 0 || src.rows == 0) return {};
    return ScaleInto(src, size);
  }

 private:
  // The strike scaled to fit a square, centred.
  static Bitmap ScaleInto(const FT_Bitmap& src, int size) {
    const int w = int(src.width), h = int(src.rows);
    const Bitmap scaled = ScaleColorStrike(src.buffer, w, h, src.pitch, float(size) / float(std::max(w, h)));
    const int ox = (size - scaled.width) / 2, oy = (size - scaled.height) / 2;
    Bitmap out(size, size);
    for (int y = 0; y < scaled.height && oy + y < size; ++y)
      for (int x = 0; x < scaled.width && ox + x < size; ++x) out.Set(ox + x, oy + y, scaled.At(x, y));
    return out;
  }

  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

namespace {

// "item_<n>" gives n, anything else -1.
int ItemIndex(std::string_view name) {
  constexpr std::string_view prefix = "item_";
  if (name.substr(0, prefix.size()) != prefix) return -1;
  int n = -1;
  const char* end = name.data() + name.size();
  auto [p, ec] = std::from_chars(name.data() + prefix.size(), end, n);
  if (ec != std::errc() || p != end || n < 0 || n >= kItemPictureCount) return -1;
  return n;
}

// "emoji_<hex code point>" gives the code point, anything else 0.
char32_t EmojiCode(std::string_view name) {
  constexpr std::string_view prefix = "emoji_";
  if (name.substr(0, prefix.size()) != prefix) return 0;
  unsigned code = 0;
  const char* end = name.data() + name.size();
  auto [p, ec] = std::from_chars(name.data() + prefix.size(), end, code, 16);
  if (ec != std::errc() || p != end || code == 0 || code > 0x10FFFF) return 0;
  return char32_t(code);
}

}  // namespace

ArtLibrary::ArtLibrary(std::string emojiFont) : emojiPath_(std::move(emojiFont)) {}
ArtLibrary::~ArtLibrary() = default;

Bitmap ArtLibrary::MakeItem(int index) {
  if (items_.empty()) MakeAllItems();
  return std::move(items_[size_t(index)]);
}

// The level asks for every item picture at once: they are made on a few
// threads side by side, each with a face of its own (a face is not shared
// between threads).
void ArtLibrary::MakeAllItems() {
  if (!emoji_) emoji_ = std::make_unique<EmojiFont>(emojiPath_);
  items_.resize(size_t(kItemPictureCount));
  auto make = [this](EmojiFont& font, int first, int step) {
    for (int i = first; i < kItemPictureCount; i += step) {
      Bitmap bm = font.Render(kGoods[i], kItemSize);
      items_[size_t(i)] = bm.Empty() ? MakeFallbackItem(i, kItemSize) : std::move(bm);
    }
  };
  const int helpers = emoji_->Ok() ? int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)) - 1 : 0;
  std::vector<std::thread> threads;
  for (int t = 1; t <= helpers; ++t)
    threads.emplace_back([&, t] {
      EmojiFont font(emojiPath_);
      make(font, t, helpers + 1);
    });
  make(*emoji_, 0, helpers + 1);
  for (std::thread& t : threads) t.join();
}

bool ArtLibrary::Has(std::string_view name) const {
  if (ItemIndex(name) >= 0 || EmojiCode(name) != 0) return true;
  const auto& shapes = ShapeNames();
  return std::find(shapes.begin(), shapes.end(), name) != shapes.end();
}

std::vector<std::string> ArtLibrary::Names() {
  std::vector<std::string> names;
  for (int i = 0; i < kItemPictureCount; ++i) names.push_back("item_" + std::to_string(i));
  for (const std::string& s : ShapeNames()) names.push_back(s);
  return names;
}

const Bitmap& ArtLibrary::Get(std::string_view name) {
  if (auto it = cache_.find(name); it != cache_.end()) {
    AwaitPixels(*it->second);
    return *it->second;
  }
  Bitmap bm;
  if (int item = ItemIndex(name); item >= 0) {
    bm = MakeItem(item);
  } else if (char32_t code = EmojiCode(name); code != 0) {
    if (!emoji_) emoji_ = std::make_unique<EmojiFont>(emojiPath_);
    bm = emoji_->Render(code, kItemSize);
    if (bm.Empty()) bm = MakeFallbackItem(int(code % 97), kItemSize);
  } else {
    bm = MakeShape(name);
  }
  if (bm.Empty()) {
    ENGINE_CHECK(false, "unknown picture name '" + std::string(name) + "': use one of ArtLibrary::Names()");
    bm = Bitmap(kItemSize, kItemSize, {255, 0, 255, 255});
  }
  return *cache_.emplace(std::string(name), std::make_shared<const Bitmap>(std::move(bm))).first->second;
}

Sprite ArtLibrary::Picture(std::string_view name) {
  if (auto it = cache_.find(name); it != cache_.end()) return Sprite::OfLasting(*it->second);
  // Items and glyphs are made as Get() makes them; a shape is painted on a worker.
  const auto [width, height] = ShapeSize(name);
  if (width == 0) return Sprite::OfLasting(Get(name));
  auto later = PaintLater(width, height, [n = std::string(name)] { return MakeShape(n); });
  cache_.emplace(std::string(name), later);
  return Sprite::OfLasting(*later);
}

// Pictures painted on worker threads draw glyphs from here too.
namespace {
// Never destroyed: a worker still painting a picture when the process ends
// may be reading glyphs from it.
ArtLibrary& Library() {
  static ArtLibrary* library = new ArtLibrary;
  return *library;
}
std::mutex& LibraryMutex() {
  static std::mutex* mutex = new std::mutex;
  return *mutex;
}
}  // namespace

const Bitmap& Art::Get(std::string_view name) {
  std::lock_guard lock(LibraryMutex());
  return Library().Get(name);
}

Sprite Art::Picture(std::string_view name) {
  std::lock_guard lock(LibraryMutex());
  return Library().Picture(name);
}

}  // namespace engine
