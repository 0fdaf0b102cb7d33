#include "board/shelf_items.h"

#include <gtest/gtest.h>

#include <string>

#include "board/item_id.h"

namespace board {
namespace {

constexpr int E = ShelfPosInScreen::EmptyKey;
using List = std::vector<int>;

// Records what the shelf asked of its scene, in order.
struct RecordingHost : ShelfHost {
  std::vector<std::string> events;
  SlotViews drawn;
  bool tutorial = false;
  // When set, an advance runs its first steps as the routine does: the shelf
  // turns busy, the back row is read for lighting, then refilled.
  ShelfItems* shelf = nullptr;
  std::vector<List> backRowAtAdvance;

  void StartClear() override { events.push_back("clear"); }
  void StartRowAdvance() override {
    events.push_back("advance");
    if (!shelf) return;
    shelf->SetBusy(true);
    backRowAtAdvance.push_back({shelf->EntryAt(3), shelf->EntryAt(4), shelf->EntryAt(5)});
    shelf->FillEmpties();
  }
  void DrawSlots(const SlotViews& slots) override {
    events.push_back("draw");
    drawn = slots;
  }
  bool IsTutorialLevel() const override { return tutorial; }
};

using Events = std::vector<std::string>;

TEST(ShelfItems, FrontRowTestStartsClearOrAdvance) {
  struct Case { List items; Events events; };
  const Case cases[] = {
      {{5, 5666, 5}, {"clear"}},             // a cube item matches its kind
      {{5666, 5666, 5666, 1, 2}, {"clear"}},
      {{E, E, E}, {"advance"}},
      {{E, E, E, 1, 2, 3}, {"advance"}},
      {{5, 5, 6}, {}},
      {{5, E, 5}, {}},
      {{5, 6666, 5}, {}},                     // a cube item of another kind
      {{5, 5}, {}},                          // fewer than three never clears
      {{E, E}, {}},                          // nor advances
      {{}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.items));
    ShelfItems shelf(c.items);
    RecordingHost host;
    shelf.CheckForwardExplode(host);
    EXPECT_EQ(host.events, c.events);
    EXPECT_EQ(shelf.PendingClears(), c.events == Events{"clear"} ? 1 : 0);
  }
}

TEST(ShelfItems, BackRowRefillAndTrim) {
  List far(106, E);  // item at index 105: the last place the search looks
  far[0] = 1; far[1] = 2; far[2] = 3; far[105] = 7;
  List beyond(107, E);  // item at index 106: never found, and it stops the trim
  beyond[0] = 1; beyond[1] = 2; beyond[2] = 3; beyond[106] = 7;

  struct Case { const char* name; List before; List after; };
  const Case cases[] = {
      {"hidden item moves to the middle back slot", {1, 2, 3, E, E, E, E, E, 7}, {1, 2, 3, E, 7}},
      {"first hidden item wins", {1, 2, 3, E, E, E, E, 8, 9}, {1, 2, 3, E, 8, E, E, 9}},
      {"cube item moves as it is", {1, 2, 3, E, E, E, 4666}, {1, 2, 3, E, 4666}},
      {"nothing found still trims", {9, E, E, E, E, E, E}, {9, E, E}},
      {"all empty trims to one row", {E, E, E, E, E, E, E}, {E, E, E}},
      {"search reaches index 105", far, {1, 2, 3, E, 7}},
      {"index 106 is out of reach", beyond, beyond},
      {"back row not empty: no refill, no trim", {1, 2, 3, 4, E, E, E, E}, {1, 2, 3, 4, E, E, E, E}},
      {"back row not empty, item behind", {1, 2, 3, E, E, 5, 7}, {1, 2, 3, E, E, 5, 7}},
      {"six entries: no refill, no trim", {1, 2, 3, E, E, E}, {1, 2, 3, E, E, E}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShelfItems shelf(c.before);
    shelf.FillEmpties();
    EXPECT_EQ(shelf.AllItemsID(), c.after);
    shelf.FillEmpties();  // a second refill (test and row advance both run one) changes nothing
    EXPECT_EQ(shelf.AllItemsID(), c.after);
  }
}

TEST(ShelfItems, DrawsSixSlots) {
  ShelfItems shelf({5, E, 7666, 9, E, 12666});
  const SlotViews v = shelf.DrawSlots(false);

  EXPECT_EQ(v[0].content, SlotContent::FrontItem);
  EXPECT_EQ(v[0].kind, 5);
  EXPECT_FALSE(v[0].cube);
  EXPECT_EQ(v[0].tag, SlotTag::Movable);
  EXPECT_EQ(v[0].color, kDefColor);
  EXPECT_FALSE(v[0].scale);

  EXPECT_EQ(v[2].kind, 7);
  EXPECT_TRUE(v[2].cube);
  EXPECT_EQ(v[2].tag, SlotTag::Movable);

  for (size_t i : {size_t(1), size_t(4)}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(v[i].content, SlotContent::Empty);
    EXPECT_FALSE(v[i].cube);
    EXPECT_EQ(v[i].tag, SlotTag::Empty);
    EXPECT_EQ(v[i].color, kTransparentColor);
    EXPECT_FALSE(v[i].scale);  // an empty slot keeps picture and scale
  }

  EXPECT_EQ(v[3].content, SlotContent::BackItem);
  EXPECT_EQ(v[3].kind, 9);
  EXPECT_EQ(v[3].tag, SlotTag::Untagged);
  EXPECT_EQ(v[3].color, kBackColor);
  EXPECT_EQ(v[3].scale, 0.95f);
  EXPECT_EQ(v[5].kind, 12);
  EXPECT_TRUE(v[5].cube);

  EXPECT_NEAR(kBackColor.r, 76 / 255.0f, 1e-6);
  EXPECT_NEAR(kBackColor.a, 204 / 255.0f, 1e-6);
  EXPECT_EQ(TagName(SlotTag::Movable), "Movable");
  EXPECT_EQ(TagName(SlotTag::Empty), "Empty");
  EXPECT_EQ(TagName(SlotTag::Untagged), "Untagged");
}

TEST(ShelfItems, ShortListDrawsMissingEntriesEmpty) {
  ShelfItems shelf({3, 3});
  RecordingHost host;
  shelf.HandleItemChange(true, host);
  EXPECT_EQ(host.events, (Events{"draw"}));
  EXPECT_EQ(host.drawn[1].tag, SlotTag::Movable);
  for (size_t i = 2; i < 6; ++i) EXPECT_EQ(host.drawn[i].tag, SlotTag::Empty) << i;
  EXPECT_EQ(shelf.FreeFrontSlots(), 1);
}

TEST(ShelfItems, TutorialLevelLeavesFrontUntagged) {
  ShelfItems shelf({62, 62, E, 24});
  RecordingHost host;
  host.tutorial = true;
  shelf.HandleItemChange(true, host);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(host.drawn[i].tag, SlotTag::Untagged) << i;
  EXPECT_EQ(host.drawn[0].content, SlotContent::FrontItem);  // still drawn, only not movable
  EXPECT_EQ(host.drawn[3].tag, SlotTag::Untagged);
}

TEST(ShelfItems, RefreshOrder) {
  // The advance starts before the test's refill (its routine reads the back
  // row as it was), and the drawing comes after both.
  ShelfItems shelf({E, E, E, E, E, E, E, 8});
  RecordingHost host;
  host.shelf = &shelf;
  shelf.HandleItemChange(true, host);
  EXPECT_EQ(host.events, (Events{"advance", "draw"}));  // the second start found the shelf busy
  EXPECT_EQ(host.backRowAtAdvance[0], (List{E, E, E}));
  EXPECT_EQ(host.drawn[4].kind, 8);
  EXPECT_EQ(shelf.AllItemsID(), (List{E, E, E, E, 8}));

  ShelfItems unchecked({E, E, E, 1});
  RecordingHost host2;
  unchecked.HandleItemChange(false, host2);
  EXPECT_EQ(host2.events, (Events{"draw", "advance"}));
}

TEST(ShelfItems, EmptyFrontOfABusyShelfWaitsForALaterRefresh) {
  // The last front item dragged away during a clear's cool-down.
  ShelfItems shelf({E, 4, E, 7, 8, 9});
  RecordingHost host;
  host.shelf = &shelf;
  shelf.SetBusy(true);
  shelf.ModifyItem({.index = 1, .newValue = E}, true, host);
  EXPECT_EQ(host.events, (Events{"draw"}));
  EXPECT_EQ(shelf.AllItemsID(), (List{E, E, E, 7, 8, 9}));
  EXPECT_EQ(host.drawn[3].tag, SlotTag::Untagged);  // the back row waits behind it

  shelf.SetBusy(false);
  host.events.clear();
  shelf.HandleItemChange(true, host);
  EXPECT_EQ(host.events, (Events{"advance", "draw"}));
}

TEST(ShelfItems, ExactlyOneEmptyRowAdvancesToEmptyList) {
  ShelfItems shelf({E, E, E});
  RecordingHost host;
  shelf.HandleItemChange(true, host);
  ASSERT_EQ(host.events.front(), "advance");
  shelf.RemoveFrontRow();
  host.events.clear();
  shelf.HandleItemChange(true, host);
  EXPECT_TRUE(shelf.AllItemsID().empty());
  EXPECT_EQ(host.events, (Events{"draw"}));
  EXPECT_EQ(shelf.FreeFrontSlots(), 3);
}

TEST(ShelfItems, RemoveFrontRowTakesAtMostThree) {
  struct Case { List before; List after; };
  const Case cases[] = {
      {{1, 2, 3, 4, 5}, {4, 5}}, {{1, 2, 3}, {}}, {{1, 2}, {}}, {{}, {}},
  };
  for (const Case& c : cases) {
    ShelfItems shelf(c.before);
    shelf.RemoveFrontRow();
    EXPECT_EQ(shelf.AllItemsID(), c.after);
  }
}

TEST(ShelfItems, ModifyItem) {
  struct Case { const char* name; List before; ItemEdit edit; List after; };
  const Case cases[] = {
      {"pads with empties past the end", {1, 2, 3, 4, 5}, {.index = 8, .newValue = 3}, {1, 2, 3, 4, 5, E, E, E, 3}},
      {"writes in place", {1, 2, 3}, {.index = 1, .newValue = E}, {1, E, 3}},
      {"both pairs on one shelf", {7, E, 1}, {.index = 0, .newValue = E, .SecIndex = 1, .SecValue = 7}, {E, 7, 1}},
      {"second pair alone, padded", {1}, {.SecIndex = 2, .SecValue = 9}, {1, E, 9}},
      {"negative index is skipped", {1, 2}, {.index = -1, .newValue = 5, .SecIndex = 0, .SecValue = 6}, {6, 2}},
      {"second index without value is skipped", {1, 2}, {.SecIndex = 0}, {1, 2}},
      {"neither pair only refreshes", {1, 2, 3, 4}, {}, {1, 2, 3, 4}},
      {"index at the end appends", {1, 2}, {.index = 2, .newValue = 5}, {1, 2, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShelfItems shelf(c.before);
    RecordingHost host;
    shelf.ModifyItem(c.edit, false, host);
    EXPECT_EQ(shelf.AllItemsID(), c.after);
    EXPECT_EQ(host.events, (Events{"draw"}));
  }
}

TEST(ShelfItems, ModifyItemWithCheckClearsAFormedTriple) {
  ShelfItems shelf({4, 4, E, 1, 2, 3});
  RecordingHost host;
  shelf.ModifyItem({.index = 2, .newValue = 4666}, true, host);
  EXPECT_EQ(host.events, (Events{"clear", "draw"}));
  EXPECT_EQ(shelf.PendingClears(), 1);
}

TEST(ShelfItems, RemoveItem) {
  struct Case { const char* name; List before; int item; bool magnet; List after; };
  const Case cases[] = {
      {"takes out the first empty", {1, E, 2, E, 3}, E, false, {1, 2, E, 3}},
      {"later equal entries become empty", {5, 1, 5, 2, 5}, 5, false, {1, E, 2, E}},
      {"exact id only: a cube item is another id", {5666, 1}, 5, false, {5666, 1}},
      {"not found changes nothing", {1, 2}, 9, false, {1, 2}},
      {"magnet empties in place", {1, 2, 3, 4}, 2, true, {1, E, 3, 4}},
      {"magnet takes a cube item of the kind", {1, 3666, 3}, 3, true, {1, E, 3}},
      {"magnet takes only the first", {3, 3, 3, 3}, 3, true, {E, 3, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShelfItems shelf(c.before);
    RecordingHost host;
    shelf.RemoveItem(c.item, false, c.magnet, host);
    EXPECT_EQ(shelf.AllItemsID(), c.after);
  }
}

TEST(ShelfItems, MagnetRemovalTestsTheFrontTwice) {
  ShelfItems shelf({1, 1, 1, 2});
  RecordingHost host;
  shelf.RemoveItem(2, true, true, host);
  EXPECT_EQ(host.events, (Events{"clear", "clear", "draw"}));
  EXPECT_EQ(shelf.PendingClears(), 2);
}

TEST(ShelfItems, AddItem) {
  ShelfItems shelf({1, 2, 3});
  RecordingHost host;
  shelf.SetBusy(true);
  EXPECT_FALSE(shelf.AddItem(0, E, true, host));
  EXPECT_EQ(shelf.AllItemsID(), (List{1, 2, 3}));
  EXPECT_TRUE(host.events.empty());  // no refresh either

  shelf.SetBusy(false);
  EXPECT_TRUE(shelf.AddItem(0, E, true, host));
  EXPECT_EQ(shelf.AllItemsID(), (List{E, 1, 2, 3}));
  EXPECT_EQ(host.events, (Events{"draw"}));
  EXPECT_EQ(host.drawn[0].tag, SlotTag::Empty);
  EXPECT_EQ(host.drawn[3].kind, 3);

  EXPECT_TRUE(shelf.AddItem(4, 9, false, host));
  EXPECT_EQ(shelf.AllItemsID(), (List{E, 1, 2, 3, 9}));
}

// A clear's items stay put until its removal, and its removal takes only a
// triple that is still there.
class ClearingShelf : public testing::Test {
 protected:
  RecordingHost host;
};

TEST_F(ClearingShelf, TripleCannotBePickedUpUntilRemoved) {
  ShelfItems shelf({5, 5, 5666, 1, 2, 3});
  EXPECT_TRUE(shelf.CanPickUp(0));  // no clear started yet
  shelf.HandleItemChange(true, host);
  ASSERT_EQ(shelf.PendingClears(), 1);
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_FALSE(shelf.CanPickUp(slot)) << slot;
    EXPECT_EQ(host.drawn[size_t(slot)].tag, SlotTag::Untagged) << slot;
  }
  EXPECT_EQ(host.drawn[0].color, kDefColor);  // still shown as a front item

  const auto removed = shelf.FinishClear();
  ASSERT_TRUE(removed);
  EXPECT_EQ(*removed, (std::array<int, 3>{5, 5, 5666}));
  EXPECT_EQ(shelf.AllItemsID(), (List{1, 2, 3}));
  shelf.HandleItemChange(true, host);
  EXPECT_TRUE(shelf.CanPickUp(0));
  EXPECT_EQ(host.drawn[0].tag, SlotTag::Movable);
}

TEST_F(ClearingShelf, ChangedRowRemovesNothing) {
  ShelfItems shelf({5, 5, 5, 1, 2, 3});
  shelf.HandleItemChange(true, host);
  shelf.AllItemsID()[1] = 9;  // written in place, as the wand does
  shelf.HandleItemChange(false, host);
  EXPECT_TRUE(shelf.CanPickUp(1));  // no triple left to protect
  EXPECT_EQ(shelf.FinishClear(), std::nullopt);
  EXPECT_EQ(shelf.AllItemsID(), (List{5, 9, 5, 1, 2, 3}));
  EXPECT_EQ(shelf.PendingClears(), 0);
}

TEST_F(ClearingShelf, EmptiedRowIsNoTriple) {
  ShelfItems shelf({5, 5, 5});
  shelf.HandleItemChange(true, host);
  shelf.AllItemsID() = {E, E, E};
  EXPECT_EQ(shelf.FinishClear(), std::nullopt);
  EXPECT_EQ(shelf.AllItemsID(), (List{E, E, E}));
}

TEST_F(ClearingShelf, CascadeClearsEachRowOnce) {
  ShelfItems shelf({5, 5, 5, 6, 6, 6, 7});
  shelf.HandleItemChange(true, host);
  ASSERT_TRUE(shelf.FinishClear());
  shelf.HandleItemChange(true, host);  // the clear's own refresh: the old back row is tested
  EXPECT_EQ(shelf.PendingClears(), 1);
  EXPECT_FALSE(shelf.CanPickUp(0));
  const auto second = shelf.FinishClear();
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, (std::array<int, 3>{6, 6, 6}));
  EXPECT_EQ(shelf.AllItemsID(), (List{7}));
}

TEST_F(ClearingShelf, WaitingClearBehindAChangedRowCountsOnlyRealTriples) {
  // The magnet's double test starts two clears for one triple; the first
  // clear's refresh starts a third for the row behind. Only two triples
  // exist, so only two removals may happen and the last entries survive.
  ShelfItems shelf({5, 5, 5, 6, 6, 6, 8, 9, 2, 4});
  shelf.RemoveItem(4, true, true, host);
  ASSERT_EQ(shelf.PendingClears(), 2);

  int counted = 0;
  if (shelf.FinishClear()) {  // the first clear
    ++counted;
    shelf.HandleItemChange(true, host);
  }
  EXPECT_EQ(shelf.PendingClears(), 2);
  while (shelf.PendingClears() > 0) {
    if (shelf.FinishClear()) {
      ++counted;
      shelf.HandleItemChange(true, host);
    }
  }
  EXPECT_EQ(counted, 2);
  EXPECT_EQ(shelf.AllItemsID(), (List{8, 9, 2, E}));
  EXPECT_TRUE(shelf.CanPickUp(0));
}

TEST_F(ClearingShelf, NonTripleRowBehindAClearStaysMovable) {
  // Two clears pending for one triple; once it is gone, the row behind is
  // not a triple and may be dragged during the cool-down.
  ShelfItems shelf({1, 1, 1, 2, 3, 4});
  shelf.CheckForwardExplode(host);
  shelf.CheckForwardExplode(host);
  ASSERT_TRUE(shelf.FinishClear());
  shelf.SetBusy(true);
  shelf.HandleItemChange(true, host);
  EXPECT_EQ(shelf.PendingClears(), 1);
  EXPECT_TRUE(shelf.CanPickUp(0));
  EXPECT_EQ(host.drawn[0].tag, SlotTag::Movable);
}

TEST(ShelfItems, PickUpNeedsAFrontItem) {
  ShelfItems shelf({1, E, 2, 3});
  EXPECT_TRUE(shelf.CanPickUp(0));
  EXPECT_FALSE(shelf.CanPickUp(1));
  EXPECT_TRUE(shelf.CanPickUp(2));
  EXPECT_FALSE(shelf.CanPickUp(3));  // back row
  EXPECT_FALSE(shelf.CanPickUp(-1));
  EXPECT_EQ(ShelfItems({1, 2}).FreeFrontSlots(), 1);
  EXPECT_EQ(ShelfItems({E, 2, E}).FreeFrontSlots(), 2);
}

}  // namespace
}  // namespace board
