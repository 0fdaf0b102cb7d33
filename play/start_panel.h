#pragma once
// The level-start panel, used by both scenes: the level's title (child path
// 0/0/0), the three timed extras (ExtraOptions), the start button, and the
// hints of StartPanel: the first-play hint on the start button and the
// first-use hint of each extra. The panel opens itself when created: its
// backdrop fades to black and its menu plays in.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/world.h"

namespace play {

class StartPanel final : public engine::ComponentOf<StartPanel> {
 public:
  engine::Handle<engine::Object> FirstEnterPanel;  // its child 1 shows only on the very first level
  engine::Handle<engine::Object> GoToTripleBTN;
  engine::Handle<engine::Object> FirstExtramTutorial, FirstExtratTutorial, FirstExtrasTutorial;
  engine::Handle<engine::Object> MagnetBTN, TimeBTN, StarBTN;

 private:
  void OnShow() override;
};

// The level-start panel template; the start button enters the level at home
// and goes on to the next level in the level scene, whose panel also has a
// way home.
[[nodiscard]] engine::Template MakeStartPanel();

// One extra button with the child layout ExtraOptions reads, under `parent`.
engine::Object& MakeExtraButton(engine::Object& parent, int index, engine::Vec2 at, std::function<void()> onClick);

}  // namespace play
