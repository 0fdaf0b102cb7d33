#include "engine/text_system.h"

#include "engine/log.h"

namespace engine {

TextSystem::TextSystem() {
  FontSetResult fonts = FontSet::Open();
  if (!fonts) {
    error_ = fonts.error;
    return;
  }
  typesetter_ = std::make_shared<Typesetter>(std::move(fonts.fonts));
  atlas_ = std::shared_ptr<const Bitmap>(typesetter_, &typesetter_->Atlas().Pixels());
}

}  // namespace engine
