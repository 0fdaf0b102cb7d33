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
  // A scene loaded or unloaded changes the screen: the glyphs of the one
  // before go (the start-up cover's big title would otherwise fill a quarter
  // of a level's atlas). A frame later, as an unloaded scene's objects are
  // still drawn in the frame it goes and a screen is hidden once the next is in.
  struct Changes {
    uint64_t seen = 0;
    bool due = false;
  };
  auto changes = std::make_shared<Changes>(Changes{world.SceneChanges(), false});
  world.AddSystem(FramePhase::Input, [ts = typesetter_, changes](World& w) {
    const bool shed = changes->due;
    changes->due = w.SceneChanges() != changes->seen;
    changes->seen = w.SceneChanges();
    ts->BeginFrame(shed);
  }, -1000);
}

}  // namespace engine
