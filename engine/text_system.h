#pragma once
// The world's text: one typesetter (fonts and glyph atlas) for every label.
#include <memory>
#include <string>

#include "engine/sprite.h"
#include "engine/typesetter.h"

namespace engine {

class World;

class TextSystem {
 public:
  // Opens the fonts; a missing font file is kept as Error() and logged once.
  // Starts each frame of `world` by letting the glyph atlas shed what it outgrew.
  explicit TextSystem(World& world);
  // Null when the fonts could not be opened.
  [[nodiscard]] Typesetter* Get() { return typesetter_.get(); }
  [[nodiscard]] const std::string& Error() const { return error_; }
  // The glyph atlas as a texture source; its version tells when to re-upload.
  [[nodiscard]] const std::shared_ptr<const Bitmap>& Atlas() const { return atlas_; }
  [[nodiscard]] uint64_t AtlasVersion() const { return typesetter_ ? typesetter_->Atlas().Version() : 0; }
  // Where the atlas changed from one version to the next; null without fonts.
  [[nodiscard]] const BitmapEdits* AtlasEdits() const { return typesetter_ ? &typesetter_->Atlas().Edits() : nullptr; }

 private:
  std::shared_ptr<Typesetter> typesetter_;
  std::shared_ptr<const Bitmap> atlas_;  // shares the typesetter's life
  std::string error_;
};

}  // namespace engine
