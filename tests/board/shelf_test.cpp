// The shelf in its scene: drawing, clears with their rewards, cascades, the
// row advance and refill, and the edit operations the boosters use.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/item_id.h"
#include "board/level_templates.h"
#include "board_fixture.h"
#include "state/collectible_ui.h"

namespace board::testing {
namespace {

// The id that stands for an empty slot in an item list. It holds its place, so three entries make
// one row: {E, 2, 7} is an empty slot 0, then 2 and 7.
constexpr int E = 444;

class ShelfTest : public BoardFixture {};

TEST_F(ShelfTest, DrawsFrontItemsMovableAndTheBackRowDimmed) {
  // Entries 0 to 2 are the front row, 3 to 5 the back row. The E in slot 1 still has an object,
  // drawn with alpha 0 and tagged "Empty".
  SetLists({{3, E, 4005 + 661, 5, E, 6, 7}});
  Shelf& s = ShelfAt(0);
  EXPECT_EQ(s.First6SpriteGO[0]->Tag(), "Movable");
  EXPECT_EQ(s.First6SpriteGO[1]->Tag(), "Empty");
  EXPECT_EQ(s.SlotImage(1)->color.a, 0);
  EXPECT_EQ(s.First6SpriteGO[2]->Child(1)->ActiveSelf(), true) << "cube mark on 4666";
  EXPECT_EQ(s.First6SpriteGO[0]->Child(1)->ActiveSelf(), false);
  EXPECT_EQ(s.First6SpriteGO[3]->Tag(), "Untagged");
  EXPECT_EQ(s.SlotImage(3)->color, kBackColor);
  EXPECT_FLOAT_EQ(s.First6SpriteGO[3]->GetTransform().LocalScale().x, 0.95f);
  // AllSprite is indexed by item id, so the back row's 5 shows picture 5.
  EXPECT_EQ(s.SlotImage(3)->sprite.bitmap, (*s.AllSprite)[5].bitmap);
}

TEST_F(ShelfTest, AClearWithACubeFliesOneCubeAndOneCountedCoin) {
  // The dropped 5 completes 5, cube 5, 5: an item with a cube matches the plain item of its kind.
  // Removing those three entries leaves 8 and 9, which become the front row.
  SetLists({{5, CubeItem(5), E, 8, 9}, {5, E, E}});
  Move(1, 0, 0, 2);
  // 0.1 s lands inside the clear, when the shelf is already busy. The 2 s further on let the
  // merge, the removal and the flying rewards finish before anything is counted.
  Step(0.1);
  EXPECT_TRUE(ShelfAt(0).isProcessing());
  Step(2);
  EXPECT_EQ(List(0), (std::vector<int>{8, 9}));
  EXPECT_EQ(session.Cubes(), 1);
  EXPECT_EQ(session.Coins(), 1);
  EXPECT_EQ(session.GetCombo()->Count, 1);
  EXPECT_EQ(session.GetCombo()->CountText->Text(), "X1");
  EXPECT_EQ(session.GetCombo()->FrontText->Text(), "ایول!");
  EXPECT_EQ(Count("sound_combo1"), 1);
  EXPECT_EQ(Count("sound_cube"), 1);
  EXPECT_FALSE(ShelfAt(0).isProcessing());
}

TEST_F(ShelfTest, ABackRowTripleClearsAfterTheFirstClearAsACascade) {
  // Rows are [2 2 E], [3 3 3] and [4]. Filling the gap with the third 2 gives seven entries; the
  // first removal leaves four, with the 3s now in front and already a triple.
  SetLists({{2, 2, E, 3, 3, 3, 4}, {2, E, E}});
  Move(1, 0, 0, 2);
  Step(0.1);
  // The first clear's removal comes after its merge; the second waits for its cool-down.
  ASSERT_TRUE(session.GetHarness().StepUntil([&] { return List(0).size() == 4; }));
  EXPECT_TRUE(ShelfAt(0).isProcessing());
  EXPECT_EQ(ShelfAt(0).First6SpriteGO[0]->Tag(), "Untagged") << "a waiting triple cannot be picked up";
  // 0.3 s is shorter than the cool-down, so 3, 3, 3, 4 must all still be there. The next 1.5 s
  // cover the rest of the wait and the second merge.
  Step(0.3);
  EXPECT_EQ(List(0).size(), 4u) << "the second clear waits for the first one's 0.4 s";
  Step(1.5);
  EXPECT_EQ(List(0), (std::vector<int>{4}));
  EXPECT_EQ(session.GetCombo()->Count, 2);
}

TEST_F(ShelfTest, AnEmptiedFrontRowAdvancesAndTheBackRowIsRefilled) {
  // Nine entries make three rows: [1 E E], [E E E] and [E 7 8]. Moving the 1 away empties the
  // front. Lifting the 7 out of the third row shortens the list to eight entries, and dropping the
  // front row leaves five.
  SetLists({{1, E, E, E, E, E, E, 7, 8}, {E, E, E}});
  Move(0, 0, 1, 1);
  Step(1);
  // The empty back row took 7 into its middle, then the front row went: [E 7 E E 8].
  EXPECT_EQ(List(0), (std::vector<int>{E, 7, E, E, 8}));
  EXPECT_EQ(ShelfAt(0).First6SpriteGO[1]->Tag(), "Movable");
  EXPECT_EQ(ShelfAt(0).SlotImage(1)->color, kDefColor);
  EXPECT_FALSE(ShelfAt(0).isProcessing());
}

TEST_F(ShelfTest, AShelfThatStartsWithATripleClearsOnItsFirstFrame) {
  SetLists({});
  engine::Object& made =
      session.GetWorld().Instantiate(GetLevelTemplates().Shelf, session.GetWorld().Find("SpawnPanel"));
  Shelf* s = made.GetComponent<Shelf>();
  // The front row is a triple from the start, with no drop to set it off. The shelf has to find it
  // by itself, and removing it leaves only the 1.
  made.SendMessage("SetItemList", std::vector<int>{6, 6, 6, 1});
  session.GetHarness().StepFrames(1);
  EXPECT_TRUE(s->isProcessing());
  Step(2);
  EXPECT_EQ(s->AllItemsID(), (std::vector<int>{1}));
  EXPECT_EQ(session.GetCombo()->Count, 1);
  EXPECT_EQ(session.Coins(), 1);
}

TEST_F(ShelfTest, TheTutorialLevelLeavesFrontSlotsUntagged) {
  // On other levels this row would be tagged Movable, Empty, Movable. At level 0 even the empty
  // slot is "Untagged".
  session.Mode().Level = 0;
  SetLists({{1, E, 2}});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ShelfAt(0).First6SpriteGO[size_t(i)]->Tag(), "Untagged");
}

// Two clears in one combo: the second, at combo count 2, flies show coins
// beside its counted ones; the extra star doubles both.
struct ComboCoinCase {
  const char* name;
  bool extraStar;
  int flights;  // coins flown: counted and for show
  int coins;    // the counter: each counted coin of a combo of 2 or more brings 2
};

class ComboCoinTest : public ShelfTest, public ::testing::WithParamInterface<ComboCoinCase> {
 protected:
  // Steps `seconds` and counts the coin copies that set off meanwhile.
  int CoinFlightsOver(double seconds) {
    int flights = 0;
    // Looks after each single frame at 60 frames a second, so 1.2 s is 72 looks, and a coin is
    // counted in the first frame that shows it.
    for (int f = 0; f < int(seconds * 60); ++f) {
      session.GetHarness().StepFrames(1);
      std::vector<engine::Handle<engine::Object>> now;
      for (state::CollectibleUI* c : session.GetWorld().FindAll<state::CollectibleUI>()) {
        engine::Object& o = c->GetObject();
        // Other collectibles, such as cubes, may fly as the same component; the object's name
        // tells the coin copies apart.
        if (o.Name() != "CoinFlight(Clone)") continue;
        const bool known = std::any_of(seen_.begin(), seen_.end(), [&](const auto& h) { return h.get() == &o; });
        flights += known ? 0 : 1;
        now.emplace_back(&o);
      }
      // Replaces the list instead of adding to it, so it holds just the coins present in the
      // latest frame.
      seen_ = std::move(now);
    }
    return flights;
  }
  // Kept between calls, so that a coin still in flight when one call ends is not counted again by
  // the next.
  std::vector<engine::Handle<engine::Object>> seen_;
};

TEST_P(ComboCoinTest, TheSecondClearOfAComboFliesShowCoins) {
  const ComboCoinCase& c = GetParam();
  session.Mode().isExtraStar = c.extraStar;
  // Two independent pairs of shelves: the 5s give the first clear and the 6s the second, so
  // neither clear disturbs the other's row.
  SetLists({{5, 5, E}, {5, E, E}, {6, 6, E}, {6, E, E}});
  Move(1, 0, 0, 2);
  const int first = CoinFlightsOver(1.2);  // the first clear's coins have landed, the combo still runs
  EXPECT_EQ(first, c.extraStar ? 2 : 1) << "no show coins at combo count 1";
  Move(3, 0, 2, 2);
  EXPECT_EQ(first + CoinFlightsOver(3), c.flights);
  EXPECT_EQ(session.GetCombo()->Count, 2);
  EXPECT_EQ(session.Coins(), c.coins);
}

// Flights add up as the first clear's coins, then the second's counted coins, then its show coins.
// Plain: 1 + 1 + 1 flights, and the counter gets 1 + 2. With the extra star: 2 + 2 + 2 flights,
// and the two counted coins of the second clear bring 2 each, so 2 + 4.
INSTANTIATE_TEST_SUITE_P(Combos, ComboCoinTest,
                         ::testing::Values(ComboCoinCase{"plain", false, 1 + 1 + 1, 1 + 2},
                                           ComboCoinCase{"extra_star", true, 2 + 2 + 2, 2 + 4}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EditCase {
  const char* name;
  std::vector<int> list;
  // Run once on shelf 0, after `list` has been laid out and before anything is checked.
  std::function<void(Shelf&)> edit;
  std::vector<int> expected;
};

class ShelfEditTest : public ShelfTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(ShelfEditTest, EditsTheListAndRedraws) {
  const EditCase& c = GetParam();
  SetLists({c.list});
  c.edit(ShelfAt(0));
  EXPECT_EQ(List(0), c.expected);
  for (size_t i = 0; i < 3; ++i) {
    // A slot beyond the end of the list counts as empty, so a list shorter than one row can be
    // checked too.
    const int id = i < c.expected.size() ? c.expected[i] : E;
    EXPECT_EQ(ShelfAt(0).First6SpriteGO[i]->Tag(), id == E ? "Empty" : "Movable") << "slot " << i;
  }
}

// Writing index 8 of a five-entry list fills 5 to 7 with E first. Removing E takes out just the
// first one and closes the gap, so 2 moves to slot 1. The magnet case asks for 4, finds its cube
// form and leaves an E, so 2 stays in slot 2. Adding at 0 shifts the rest back.
INSTANTIATE_TEST_SUITE_P(
    Edits, ShelfEditTest,
    ::testing::Values(
        EditCase{"modify_pads_with_empties", {1, 2, 3, 4, 5},
                 [](Shelf& s) { s.ModifyItem({.index = 8, .newValue = 3}, false); },
                 {1, 2, 3, 4, 5, E, E, E, 3}},
        EditCase{"modify_two_pairs", {1, 2, 3}, [](Shelf& s) {
                   // Two index and value pairs in one call: entry 0 becomes E, entry 2 becomes 7,
                   // and entry 1 is left alone.
                   s.ModifyItem({.index = 0, .newValue = E, .SecIndex = 2, .SecValue = 7}, false);
                 }, {E, 2, 7}},
        EditCase{"modify_nothing_only_refreshes", {1, E, 2}, [](Shelf& s) { s.ModifyItem({}, false); },
                 {1, E, 2}},
        EditCase{"remove_first_empty", {1, E, 2, E, 3}, [](Shelf& s) { s.RemoveItem(E, true, false); },
                 {1, 2, E, 3}},
        EditCase{"magnet_leaves_a_hole", {1, CubeItem(4), 2}, [](Shelf& s) { s.RemoveItem(4, false, true); },
                 {1, E, 2}},
        EditCase{"add_inserts", {1, 2}, [](Shelf& s) { s.AddItem(0, E, false); }, {E, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShelfTest, AClearWhoseRowChangedBeforeItsRemovalRemovesAndCountsNothing) {
  SetLists({{5, 5, E, 6, 7, 8}, {5, E, E}});
  Move(1, 0, 0, 2);
  Step(0.1);
  ASSERT_TRUE(ShelfAt(0).isProcessing()) << "the merge runs";
  // A booster rewrites the middle entry during the merge.
  ShelfAt(0).ModifyItem({.index = 1, .newValue = 9}, false);
  Step(2);
  EXPECT_EQ(List(0), (std::vector<int>{5, 9, 5, 6, 7, 8}));
  // The combo is counted at the removal, not when the merge starts, so a clear that falls through
  // leaves it at 0.
  EXPECT_EQ(session.GetCombo()->Count, 0);
  EXPECT_EQ(session.Coins(), 0);
  EXPECT_EQ(Count("sound_MergeFly"), 0);
  EXPECT_FALSE(ShelfAt(0).isProcessing());
  EXPECT_EQ(ShelfAt(0).First6SpriteGO[1]->Tag(), "Movable") << "the row can be played again";
}

TEST_F(ShelfTest, TheBindingPropertyCopiesTheListAndTellsOfChanges) {
  int changes = 0;
  ShelfAt(0).OnArrayChanged.push_back([&] { ++changes; });
  std::vector<int> given{1, 2, 3};
  ShelfAt(0).SetNumbers(given);
  given[0] = 9;
  EXPECT_EQ(ShelfAt(0).Numbers(), (std::vector<int>{1, 2, 3})) << "a copy, not the caller's list";
  ShelfAt(0).ClearItems();
  EXPECT_TRUE(List(0).empty());
  // One call for SetNumbers and one for ClearItems. Changing the caller's own vector and reading
  // the list tell nobody.
  EXPECT_EQ(changes, 2);
}

TEST_F(ShelfTest, AddItemOnABusyShelfChangesAndDrawsNothing) {
  SetLists({{7, 7, E, 1}, {7, E, E}});
  Move(1, 0, 0, 2);
  Step(0.1);
  ASSERT_TRUE(ShelfAt(0).isProcessing());
  const std::vector<int> before = List(0);
  // A mark painted by hand. Drawing the shelf sets slot colours anew, so the mark can only last if
  // AddItem skips the redraw as well as the insert.
  ShelfAt(0).SlotImage(2)->color = {0.5f, 0.5f, 0.5f, 1};
  ShelfAt(0).AddItem(0, 9, true);
  EXPECT_EQ(List(0), before);
  EXPECT_EQ(ShelfAt(0).SlotImage(2)->color.r, 0.5f) << "no refresh";
}

}  // namespace
}  // namespace board::testing
