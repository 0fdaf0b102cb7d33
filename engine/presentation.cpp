/*
 * Requests each presentation service from the world once and drops the results, as only the
 * requests matter, with ScreenSpace first and TextSystem last.
 */
#include "engine/presentation.h"

#include "engine/event_system.h"
#include "engine/input.h"
#include "engine/render_system.h"
#include "engine/screen_space.h"
#include "engine/text_system.h"
#include "engine/world.h"

namespace engine {

void InstallPresentation(World& world) {
  (void)world.Service<ScreenSpace>();
  (void)world.Service<Input>();
  (void)world.Service<EventSystem>();
  (void)world.Service<RenderSystem>();
  (void)world.Service<TextSystem>();
}

}  // namespace engine
