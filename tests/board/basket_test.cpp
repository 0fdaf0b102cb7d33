// Baskets: the shown item, dragging it away, the pop of the next one, pips and counter.
#include <gtest/gtest.h>

#include "board/item_id.h"
#include "board/level_templates.h"
#include "board_fixture.h"

namespace board::testing {
namespace {

constexpr int E = 444;

// Runs baskets inside a real level session, so the level's basket size of three sets the counter
// whatever list a test hands over.
class BasketTest : public BoardFixture {
 protected:
  // Level 9: four baskets of three.
  BasketTest() : BoardFixture({.level = 9, .seed = 5}) {}

  // A new basket with `items`, before its first frame, as the generator makes one.
  Basket& MakeBasket(std::vector<int> items) {
    engine::Object& made =
        session.GetWorld().Instantiate(GetLevelTemplates().Basket, session.GetWorld().Find("SpawnPanel"));
    // The list has to arrive before the first frame is stepped, since the basket sets itself up
    // from it then; the component is read only after that frame.
    made.SendMessage("SetItemList", std::move(items));
    session.GetHarness().StepFrames(1);
    return *made.GetComponent<Basket>();
  }
  std::string Label(Basket& b) {
    // Under CounterBG, child 0 holds the pips and child 1 the label, so both helpers depend on the
    // order of the template's children.
    return b.GetObject().FindChild("CounterBG")->Child(1)->GetComponent<engine::Label>()->Text();
  }
  float Pip(Basket& b, size_t i) {
    return b.GetObject().FindChild("CounterBG")->Child(0)->Child(i)->GetComponent<engine::Image>()->GetFillAmount();
  }
};

TEST_F(BasketTest, EmptyEntriesLeaveTheQueueWhileTheCounterShowsTheLevelsCount) {
  Basket& b = MakeBasket({E, 3, E, 4});
  EXPECT_EQ(b.AllItemsID(), (std::vector<int>{3, 4}));
  // Two items are held, but the counter follows the level's three. Child 3 is the fourth pip and
  // so the first one to be hidden.
  EXPECT_EQ(b.Counter(), 3);
  EXPECT_EQ(Label(b), "3");
  EXPECT_FALSE(b.GetObject().FindChild("CounterBG")->Child(0)->Child(3)->ActiveSelf()) << "pips past 3 hidden";
}

TEST_F(BasketTest, DraggingTheShownItemMovesItAndPopsTheNext) {
  Basket& b = MakeBasket({CubeItem(3), 4, 5});
  EXPECT_TRUE(b.Cube->ActiveSelf());
  SetLists({{}, {}, {9, E, E}});  // shelf 0 is locked on this level
  Step(0.5);  // the first item's pop is over
  // Slot 1 of shelf 2 is the first empty one beside the 9, so the dropped item must land there
  // with its cube id unchanged.
  session.Drag(LevelSession::CenterOf(b.MiddleSprite->GetObject()), Slot(2, 1));
  Step(0.1);
  EXPECT_EQ(List(2), (std::vector<int>{9, CubeItem(3), E}));
  EXPECT_EQ(b.AllItemsID(), (std::vector<int>{4, 5}));
  EXPECT_FALSE(b.Cube->ActiveSelf()) << "the next item is plain";
  EXPECT_LT(b.MiddleSprite->GetObject().GetTransform().LocalScale().x, 1) << "the next item is still popping";
  session.Settle();
  Step(0.4);
  EXPECT_FLOAT_EQ(b.MiddleSprite->GetObject().GetTransform().LocalScale().x, 1);
  EXPECT_EQ(Label(b), "2");
  // With the counter at 2 of 3, pips empty from the end: index 2 is empty while index 1 is still
  // full.
  EXPECT_EQ(Pip(b, 2), 0);
  EXPECT_EQ(Pip(b, 1), 1);
}

TEST_F(BasketTest, TakingTheLastItemLeavesAClearUntaggedImage) {
  Basket& b = MakeBasket({CubeItem(6)});
  // One item is held against a counter of 3, so this leaves 2. The two later calls find no item
  // and still count down to 0.
  b.RemoveItem();
  EXPECT_EQ(b.MiddleSprite->GetObject().Tag(), "Untagged");
  EXPECT_EQ(b.MiddleSprite->color.a, 0);
  EXPECT_FALSE(b.Cube->ActiveSelf());
  EXPECT_EQ(Label(b), "2");
  b.RemoveItem();
  b.RemoveItem();
  EXPECT_EQ(Label(b), "0");
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Pip(b, i), 0);
}

TEST_F(BasketTest, TheMagnetTakesTheFirstItemOfItsKind) {
  Basket& b = MakeBasket({1, CubeItem(2), 2});
  // The cube copy of kind 2 stands before the plain one, so it is the one taken and the plain 2
  // remains.
  b.MagnetRemoveItem(2);
  EXPECT_EQ(b.AllItemsID(), (std::vector<int>{1, 2}));
  EXPECT_EQ(b.Counter(), 2);
}

}  // namespace
}  // namespace board::testing
