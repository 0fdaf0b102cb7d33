/*
 * Opens the text faces and the optional emoji face, then hands them out set to a size. Open checks
 * that the text files exist before starting FreeType, and any failure there ends it; a failed
 * emoji face only logs a warning. Each face carries a HarfBuzz font that must follow its size,
 * which Sized takes care of.
 */
#include "engine/font_set.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>

#include <filesystem>

#include "engine/bug.h"
#include "engine/log.h"

namespace engine {

FontSetResult FontSet::Open(const FontPaths& paths) {
  // Listed in FontId order, so the index here is also the index into faces_.
  const std::string* files[int(FontId::Emoji)] = {&paths.arabic, &paths.arabicBold, &paths.latin, &paths.latinBold};
  for (const std::string* file : files) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec)) {
      std::string message = "font file missing: " + *file + " (install the Debian package " + paths.package + ")";
      Log::Error(message);
      return {nullptr, message};
    }
  }
  // From here an early return destroys the set, and the destructor frees whatever was opened so
  // far.
  std::unique_ptr<FontSet> set(new FontSet());
  if (FT_Init_FreeType(&set->library_) != 0) {
    std::string message = "FreeType did not start; reinstall the Debian package libfreetype6";
    Log::Error(message);
    return {nullptr, message};
  }
  for (int i = 0; i < int(FontId::Emoji); ++i) {
    FontFace& f = set->faces_[i];
    if (FT_New_Face(set->library_, files[i]->c_str(), 0, &f.face) != 0) {
      std::string message = "font file unreadable: " + *files[i] + " (reinstall the Debian package " + paths.package + ")";
      Log::Error(message);
      return {nullptr, message};
    }
    FT_Set_Pixel_Sizes(f.face, 0, 32);
    f.pixelSize = 32;
    // HarfBuzz takes its own reference to the face, so the destructor releases both the font and
    // the face.
    f.hb = hb_ft_font_create_referenced(f.face);
    hb_ft_font_set_load_flags(f.hb, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING);
  }
  set->OpenEmoji(paths.emoji);
  return {std::move(set), {}};
}

void FontSet::OpenEmoji(const std::string& file) {
  FontFace& f = faces_[int(FontId::Emoji)];
  std::error_code ec;
  if (file.empty() || !std::filesystem::is_regular_file(file, ec) ||
      FT_New_Face(library_, file.c_str(), 0, &f.face) != 0) {
    f.face = nullptr;
    Log::Warning("emoji font missing: " + file + " (install the Debian package fonts-noto-color-emoji); "
                 "emoji in text show as boxes");
    return;
  }
  // A bitmap face: its one strike, scaled per size asked for.
  if (f.face->num_fixed_sizes > 0) FT_Select_Size(f.face, 0);
  f.pixelSize = f.face->size->metrics.y_ppem;
  f.hb = hb_ft_font_create_referenced(f.face);
  hb_ft_font_set_load_flags(f.hb, FT_LOAD_COLOR);
}

FontSet::~FontSet() {
  for (FontFace& f : faces_) {
    if (f.hb) hb_font_destroy(f.hb);
    if (f.face) FT_Done_Face(f.face);
  }
  // Last, because closing the library also destroys the faces it still holds.
  if (library_) FT_Done_FreeType(library_);
}

bool FontSet::Covers(FontId id, char32_t c) const {
  const FT_Face face = faces_[int(id)].face;
  // FreeType gives glyph index 0 for a character the face lacks.
  return face && FT_Get_Char_Index(face, FT_ULong(c)) != 0;
}

FontFace& FontSet::Sized(FontId id, int pixelSize) {
  if (!ENGINE_CHECK(pixelSize > 0, "text size must be positive; check the label's style")) pixelSize = 1;
  FontFace& f = faces_[int(id)];
  if (id == FontId::Emoji) {
    // Its size is fixed; the typesetter scales what it gives.
    f.scale = f.pixelSize > 0 ? float(pixelSize) / float(f.pixelSize) : 1;
    return f;
  }
  if (f.pixelSize != pixelSize) {
    FT_Set_Pixel_Sizes(f.face, 0, FT_UInt(pixelSize));
    // HarfBuzz keeps metrics taken from the face, so it must be told of the new size.
    hb_ft_font_changed(f.hb);
    f.pixelSize = pixelSize;
  }
  return f;
}

}  // namespace engine
