/*
 * Pins the room data that the upgrade panel, look chooser and markers draw on, and checks that the
 * separate tables agree. Items are joined by name: the item table gives order, icon, shown name
 * and price, while the style and marker tables cover the items with three looks. The last test
 * instantiates each room and compares its objects with those tables. The totals tie it together:
 * 113 items, of which 87 have three looks and 26 have one. An item added or renamed must therefore
 * change in the tables, the room and these numbers alike.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "home/rooms/indicator_controller.h"
#include "home/rooms/room_list.h"
#include "home/rooms/room_tables.h"
#include "home/rooms/style_controller.h"
#include "home/rooms/upgrade.h"
#include "home/rooms/upgrade_panel.h"
#include "tests/home/rooms_fixture.h"

namespace home_test {
namespace {

using home::ItemRows;

// Rows are read by position and the lookup by name, so a moved row and a changed value both show.
// The icon can't be worked out from the row: K_Wall is row 21 with icon 23.
TEST(RoomTables, ItemRowsKeepTheirOrderAndValues) {
  const auto& rows = ItemRows();
  ASSERT_EQ(rows.size(), 113u);
  struct Spot {
    size_t row;
    const char* name;
    int icon;
    const char* shown;
    int gems;
  };
  const Spot spots[] = {
      {0, "OldTheme", 0, "تمیزکاری", 1},        {1, "L_Floor", 1, "کف", 1},
      {18, "L_TeaBooks", 18, "کتاب و قهوه", 2}, {21, "K_Wall", 23, "دیوار", 5},
      {26, "K_Bench", 24, "کانتر", 6},          {36, "K_DogBowl", 35, "غذای تامی", 3},
      {52, "B_Nightstands", 44, "میز عسلی", 4}, {61, "KR_Floor", 21, "کف اتاق", 7},
      {79, "KR_Doll", 52, "عروسک", 6},          {91, "R_Table", 8, "میز وسط", 9},
      {103, "S_R_Sofa", 6, "مبل 1", 7},         {105, "S_Mid_Table", 13, "میز پذیرایی", 12},
      {112, "S_Lamp", 17, "لامپ", 6},
  };
  for (const Spot& s : spots) {
    SCOPED_TRACE(s.name);
    EXPECT_STREQ(rows[s.row].name, s.name);
    const home::ItemInfo& info = home::UpgradePanel::ItemData().at(s.name);
    EXPECT_EQ(info.Index(), s.icon);
    EXPECT_EQ(info.DisplayName(), s.shown);
    EXPECT_EQ(info.Stage(), s.gems);
  }
  // A map keeps one entry per key, so a name used twice would leave fewer entries than the 113
  // rows.
  EXPECT_EQ(home::UpgradePanel::ItemData().size(), 113u) << "names are unique";
  for (const auto& r : rows) EXPECT_TRUE(r.stage >= 1 && r.stage <= 12) << r.name;
}

TEST(RoomTables, LookIconsAndMarkersCoverTheStyleableItemsOnly) {
  const auto& styles = home::StyleController::StyleIconsData();
  ASSERT_EQ(home::StyleRows().size(), 87u);
  ASSERT_EQ(styles.size(), 87u);
  const auto& markers = home::MarkerRows();
  ASSERT_EQ(markers.size(), 87u);
  std::set<std::string> markerNames, styleNames;
  for (const auto& m : markers) markerNames.insert(m.name);
  for (const auto& r : home::StyleRows()) styleNames.insert(r.name);
  // Sets leave order aside, since the two tables needn't list their items alike; a name found in
  // just one of them fails here.
  EXPECT_EQ(markerNames, styleNames);
  EXPECT_STREQ(markers[16].name, "K_Cabinets") << "the marker rows list the kitchen's cabinets first";

  struct Spot {
    const char* name;
    std::array<int, 3> icons;
    int background, icon;
  };
  const Spot spots[] = {
      {"L_Floor", {0, 1, 2}, 1, 0},         {"B_Carpet_2", {78, 79, 80}, 0, 7},
      {"KR_Carpet1", {6, 119, 117}, 1, 2},  {"R_Floor", {210, 2, 39}, 1, 0},
      {"R_Sofa3", {201, 202, 203}, 1, 42},  {"S_LeftTable", {244, 245, 246}, 1, 5},
      {"K_Bench", {54, 55, 56}, 1, 17},
  };
  // Marker rows are a plain list, so they are keyed by name here to be looked up beside the
  // styles.
  std::map<std::string, std::pair<int, int>> map;
  for (const auto& m : markers) map[m.name] = {m.background, m.icon};
  for (const Spot& s : spots) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(styles.at(s.name), s.icons);
    EXPECT_EQ(map.at(s.name), std::pair(s.background, s.icon));
  }

  // The other 26 items have one look.
  std::set<std::string> single;
  // What the style table lacks is the single-look rest, 113 - 87 = 26. By room that is 8 in L_
  // with OldTheme, 9 in K_, 6 in B_ and 3 in S_; every KR_ and R_ item has three looks.
  for (const auto& r : ItemRows())
    if (!styles.contains(r.name)) single.insert(r.name);
  const std::set<std::string> expected = {
      "OldTheme",   "L_Fireplace",  "L_Library",    "L_Piano",         "L_Ladder",    "L_TeaBooks", "L_Gramaphone",
      "L_Candle",   "K_Fridge",     "K_Oven",       "K_Utensils",      "K_Accessories_1", "K_SpiceJars", "K_Lamp",
      "K_Accessories_2", "K_DogBowl", "K_Tableware", "B_BayWindow", "B_Wardrobe", "B_Pictures", "B_DogBed",
      "B_Hanger",   "B_Accessories", "S_SmallTable", "S_Pic",          "S_Lamp"};
  EXPECT_EQ(single, expected);
}

// Every room as the home scene copies it, before anything is bought.
class RoomTemplates : public RoomsTest {};

// Builds all six rooms side by side under the canvas with nothing bought, then checks each against
// the tables: its item count, offer order, style-able list and the children of each item.
TEST_F(RoomTemplates, EachRoomHoldsItsItemsWithTheirLooksAndCompletesAtItsItemCount) {
  Open(0);
  const auto& rooms = home::RoomList();
  ASSERT_EQ(rooms.size(), 6u);
  const char* prefixes[] = {"L_", "K_", "B_", "KR_", "R_", "S_"};
  const auto& styles = home::StyleController::StyleIconsData();
  size_t total = 0, totalStyled = 0;
  for (size_t r = 0; r < rooms.size(); ++r) {
    SCOPED_TRACE(prefixes[r]);
    engine::Object& copy = W().Instantiate(rooms[r].DecorPref, canvas_);
    const home::Upgrade& room = *copy.GetComponent<home::Upgrade>();
    // The room list states its count separately from the room's own items. The two must match, or
    // the room would complete too early or not at all.
    EXPECT_EQ(rooms[r].UpgradeCount, int(room.AllUpgradeItems->size()));
    EXPECT_FALSE(rooms[r].DecorName.empty());
    EXPECT_TRUE(bool(rooms[r].Mainimg));
    // With nothing bought, the list of items still to buy is as long as the full list.
    EXPECT_EQ(room.UpgradeItems->size(), room.AllUpgradeItems->size());
    total += room.AllUpgradeItems->size();

    // Offer order is the table's order; the style-able ones are listed apart.
    std::vector<std::string> offered, expected, styled, expectedStyled;
    for (const auto& h : *room.AllUpgradeItems) offered.push_back(h->Name());
    for (const auto& h : *room.AllUpgrades) styled.push_back(h->Name());
    for (const auto& row : home::ItemRows()) {
      const std::string name = row.name;
      // The underscore in the prefix keeps rooms apart: "KR_Floor" starts with neither "K_" nor
      // "R_". OldTheme has no prefix and is counted to room 0, giving it 21 items.
      if (name.starts_with(prefixes[r]) || (r == 0 && name == "OldTheme")) {
        expected.push_back(name);
        if (styles.contains(name)) expectedStyled.push_back(name);
      }
    }
    // Comparing vectors checks order as well as content, so two swapped items in a room fail even
    // though its count is right.
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(styled, expectedStyled);
    // Each room's item count and the ends of its offer, as the item table lists them.
    struct Ends {
      size_t count;
      const char *first, *last;
    };
    const Ends ends[] = {{21, "OldTheme", "L_Candle"}, {20, "K_Wall", "K_Tableware"}, {20, "B_Floor", "B_Lamps"},
                         {19, "KR_Floor", "KR_Doll"},  {18, "R_Floor", "R_Chandlier"}, {15, "S_Wall", "S_Lamp"}};
    // Must stay fatal: front() and back() below are undefined on an empty list.
    ASSERT_EQ(offered.size(), ends[r].count);
    EXPECT_EQ(offered.front(), ends[r].first);
    EXPECT_EQ(offered.back(), ends[r].last);
    totalStyled += styled.size();

    for (const auto& h : *room.AllUpgradeItems) {
      engine::Object& item = *h.get();
      SCOPED_TRACE(item.Name());
      if (item.Name() == "OldTheme") {
        EXPECT_TRUE(item.ActiveSelf()) << "the old look is there until it is cleaned";
        // The old look has no numbered looks to hide. Each of its pieces instead carries a clip
        // player on its first child, so the item leaves the loop before the look checks.
        for (engine::Object* piece : item.Children()) EXPECT_NE(piece->Child(0)->GetComponent<engine::ClipPlayer>(), nullptr);
        continue;
      }
      // A style-able item has four children, three looks and the marker point; any other has its
      // one look and no point. All looks start hidden because nothing is bought.
      const int looks = styles.contains(item.Name()) ? 3 : 1;
      for (int look = 0; look < looks; ++look) EXPECT_TRUE(LookHidden(item, look));
      if (looks == 3) {
        engine::Object* point = item.FindChild("ObjectiveIndicatorPoint");
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->ChildCount(), 1u);
        EXPECT_EQ(item.ChildCount(), 4u);
      } else {
        EXPECT_EQ(item.ChildCount(), 1u);
      }
    }
  }
  // 21 + 20 + 20 + 19 + 18 + 15 = 113, so no item of the table is left without a room.
  EXPECT_EQ(total, 113u);
  EXPECT_EQ(totalStyled, 87u) << "the other 26 have a single look";
}

}  // namespace
}  // namespace home_test
