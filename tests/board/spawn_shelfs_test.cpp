// The board build: creation order, placement, locks, paid shelves, lists, tutorial hand-over.
#include <gtest/gtest.h>

#include "board/shelf_pos_in_screen.h"
#include "board_fixture.h"
#include "engine/rect_transform.h"

namespace board::testing {
namespace {

// Stands in for the tutorial manager: records the shelves handed to it.
class TutorialProbe final : public engine::ComponentOf<TutorialProbe> {
 public:
  // The level build reaches the tutorial by operation name, so the probe has to offer these same
  // two names to be called.
  static void RegisterOperations(engine::OperationTableOf<TutorialProbe>& ops) {
    ops.Add("ClearShelves", &TutorialProbe::ClearShelves);
    ops.Add("AddShelf", &TutorialProbe::AddShelf);
  }
  // Empties the list but counts the call, so a test can tell one clear before the shelves from a
  // clear that came late and dropped some.
  void ClearShelves() { shelves.clear(); ++clears; }
  void AddShelf(engine::Handle<engine::Object> shelf) { shelves.push_back(shelf); }
  std::vector<engine::Handle<engine::Object>> shelves;
  int clears = 0;
};

TEST(SpawnShelfsTest, LevelZeroHandsItsFourShelvesToTheTutorialInOrder) {
  // The level is not loaded yet, because the tutorial object has to exist before the board build
  // hands over its shelves.
  LevelSession session({.level = 0, .seed = 1, .loadLevel = false});
  engine::Object& tutorial = session.GetWorld().CreateObject("TutorialManager");
  // Loading the level changes the scene; without this the probe would be gone before the build
  // could reach it.
  session.GetWorld().SurviveSceneLoads(tutorial);
  auto& probe = tutorial.AddComponent<TutorialProbe>();
  ASSERT_TRUE(session.LoadLevel());
  std::vector<Shelf*> shelves = session.Shelves();
  ASSERT_EQ(shelves.size(), 4u);
  EXPECT_EQ(probe.clears, 1);
  ASSERT_EQ(probe.shelves.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(probe.shelves[i].get(), &shelves[i]->GetObject());
  // The list runs on past the front row: a second row made wholly of empties is kept as three
  // entries, not trimmed.
  EXPECT_EQ(shelves[1]->AllItemsID(), (std::vector<int>{43, 24, 62, 444, 444, 444}));
}

TEST(SpawnShelfsTest, BasketsComeFirstThenShelvesThenPaidShelvesAllAtPieceSize) {
  LevelSession session({.level = 22, .seed = 4});  // four baskets of three, one paid shelf
  // The expected counts come from the level's own table row, so the test follows the table if its
  // numbers change.
  const auto row = ShelfPosInScreen::LevelInfo()[22];
  std::vector<Basket*> baskets = session.Baskets();
  std::vector<Shelf*> shelves = session.Shelves();
  ASSERT_EQ(int(baskets.size()), row.Basket);
  ASSERT_EQ(int(shelves.size()), row.ShelfCount + row.AdShelf);
  engine::Object* panel = session.GetWorld().Find("SpawnPanel");
  // Child order under the panel is creation order, so its first and last children show what was
  // built first and last.
  EXPECT_EQ(panel->Child(0), &baskets[0]->GetObject()) << "baskets are created first";
  EXPECT_EQ(panel->LastChild(), &shelves.back()->GetObject()) << "paid shelves last";
  EXPECT_TRUE(shelves.back()->BlueLockCh->ActiveSelf());
  EXPECT_TRUE(shelves.back()->AllItemsID().empty()) << "a paid shelf gets no list";
  for (Basket* b : baskets) EXPECT_EQ(b->Counter(), row.BasketItemCount);
  const engine::Vec2 piece = engine::RectOf(shelves[0]->GetObject()).Size();
  // A piece is the 1080 by 1920 area divided by 3.02 across and 8.5 down, about 357.6 by 225.9.
  EXPECT_NEAR(piece.x, 1080 / 3.02f, 0.1f);
  EXPECT_NEAR(piece.y, 1920 / 8.5f, 0.1f);
}

TEST(SpawnShelfsTest, LockedShelvesAreClosedAndTheOthersOpen) {
  LevelSession session({.level = 8, .seed = 2});  // shelves 0 and 1 locked
  std::vector<Shelf*> shelves = session.Shelves();
  // The shelf object's own tag tells a locked shelf from an open one; the chain's number is shown
  // as well.
  EXPECT_EQ(shelves[0]->GetObject().Tag(), "ChainShelf");
  EXPECT_EQ(shelves[1]->GetObject().Tag(), "ChainShelf");
  EXPECT_TRUE(shelves[0]->ChainNum->ActiveSelf());
  for (size_t i = 2; i < shelves.size(); ++i) EXPECT_EQ(shelves[i]->GetObject().Tag(), "MainShelf") << i;
}

}  // namespace
}  // namespace board::testing
