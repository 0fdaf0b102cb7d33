#include "engine/text_system.h"

#include "engine/log.h"
#include "engine/world.h"

namespace engine {

TextSystem::TextSystem(World& world) {
  FontSetResult fonts = FontSet::Open();
  if (!fonts) {
    error_ = fonts.error;
    return;
  }
  typesetter_ = std::make_shared<Typesetter>(std::move(fonts.fonts));
  atlas_ = std::shared_ptr<const Bitmap>(typesetter_, &typesetter_->Atlas().Pixels());
  // First of all in a frame: nothing may be laid out on slots about to go.
  world.AddSystem(FramePhase::Input, [ts = typesetter_](World&) { ts->BeginFrame(); }, -1000);
}

}  // namespace engine
