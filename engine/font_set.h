#pragma once
// The four faces the game's text uses: an Arabic-script face and a Latin
// fallback, each regular and bold, opened through FreeType with a HarfBuzz
// font on top.
#include <memory>
#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

struct FontPaths {
  std::string arabic = "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf";
  std::string arabicBold = "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf";
  std::string latin = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
  std::string latinBold = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
  // Named in the start-up message when a file is missing.
  std::string package = "fonts-noto-core";
  // Colour emoji for any label; without it emoji show as missing glyphs.
  std::string emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
};

// Which face of a FontSet; also the index of the face. Emoji is a colour
// bitmap face at one fixed size, scaled when drawn; it may be absent.
enum class FontId : uint8_t { Arabic = 0, ArabicBold = 1, Latin = 2, LatinBold = 3, Emoji = 4 };
inline constexpr int kFontCount = 5;

struct FontFace {
  FT_FaceRec_* face = nullptr;
  hb_font_t* hb = nullptr;
  int pixelSize = 0;  // size the face is currently set to
  // Pixels asked for per pixel the face gives: 1 for outline faces, below
  // or above 1 for the emoji face's fixed strike.
  float scale = 1;
};

class FontSet;

// Either a usable font set or the message start-up shows before it exits.
struct FontSetResult {
  std::unique_ptr<FontSet> fonts;
  std::string error;  // names the missing file and the package that brings it
  explicit operator bool() const { return fonts != nullptr; }
};

class FontSet {
 public:
  // Opens every face; a missing or unreadable file gives an error, logged once.
  [[nodiscard]] static FontSetResult Open(const FontPaths& paths = {});
  // Closes the faces; layouts made from them stay valid (they hold no faces).
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // True when the face has a glyph for the code point (never for a face
  // that could not be opened).
  [[nodiscard]] bool Covers(FontId id, char32_t c) const;
  // The face set to `pixelSize` pixels per em; valid while the set lives.
  [[nodiscard]] FontFace& Sized(FontId id, int pixelSize);

 private:
  FontSet() = default;
  void OpenEmoji(const std::string& file);
  FT_LibraryRec_* library_ = nullptr;
  FontFace faces_[kFontCount];
};

}  // namespace engine
