#include "play/start_panel.h"

#include "engine/object.h"
#include "state/game_mode.h"
#include "state/scene_controller.h"
#include "state/ui_kit.h"

namespace play {

namespace ui = state::ui;

// A plain panel until the timed extras exist: the title and a start button
// that enters the level while a heart is left.
engine::Template MakeStartPanel() {
  return engine::Template{"StartPanel", [](engine::Object& root) {
    engine::World& w = root.GetWorld();
    ui::Panel(w, "Backdrop", root, {1080, 1920}, {0, 0}, ui::Rgb(0, 0, 0, 0), 0);
    engine::Object& card = ui::Node(w, "Card", root, {900, 900}, {0, 0});
    engine::Object& head = ui::Node(w, "Head", card, {900, 200}, {0, 300});
    ui::Text(w, "Title", head, {800, 160}, {0, 0}, "مرحله", 72, true);
    ui::TextButton(w, "GoToTripleBTN", card, {600, 180}, {0, -250}, "شروع", ui::Rgb(80, 180, 90),
                   [] {
                     const state::GameMode* mode = state::GameMode::Instance.get();
                     state::SceneController* scenes = state::SceneController::Find();
                     if (mode && scenes && mode->HeartCount > 0) scenes->TripleTransition(false);
                   });
  }};
}

}  // namespace play
