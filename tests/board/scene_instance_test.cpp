// The components a level reaches by type: the first of each in the loaded
// level, none while no level is loaded, the new level's after a reload.
#include <gtest/gtest.h>

#include "board/combo.h"
#include "board/level_scene.h"
#include "board/level_session.h"
#include "board/shelf.h"
#include "board/spawn_shelfs.h"

namespace board::testing {
namespace {

struct Instances {
  const engine::Object* shelf;
  const engine::Object* combo;
  const engine::Object* spawn;
};

Instances Current() {
  auto object = [](const auto* c) -> const engine::Object* { return c ? &c->GetObject() : nullptr; };
  return {object(Shelf::Instance()), object(Combo::Instance()), object(SpawnShelfs::Instance())};
}

TEST(SceneInstanceTest, EachLevelReachesItsOwnFirstShelfComboAndBuilder) {
  LevelSession session({.level = 3, .seed = 2});
  const Instances first = Current();
  ASSERT_FALSE(session.Shelves().empty());
  EXPECT_EQ(first.shelf, &session.Shelves().front()->GetObject());
  EXPECT_EQ(first.combo, &session.GetCombo()->GetObject());
  EXPECT_NE(first.spawn, nullptr);

  (void)session.GetWorld().UnloadScene(kLevelSceneName);
  session.GetHarness().StepFrames(2);
  const Instances none = Current();
  EXPECT_EQ(none.shelf, nullptr);
  EXPECT_EQ(none.combo, nullptr);
  EXPECT_EQ(none.spawn, nullptr);

  ASSERT_TRUE(session.LoadLevel());
  const Instances second = Current();
  ASSERT_FALSE(session.Shelves().empty());
  EXPECT_EQ(second.shelf, &session.Shelves().front()->GetObject()) << "the new level's first shelf takes the place";
  EXPECT_NE(second.combo, nullptr);
  EXPECT_NE(second.spawn, nullptr);
}

}  // namespace
}  // namespace board::testing
