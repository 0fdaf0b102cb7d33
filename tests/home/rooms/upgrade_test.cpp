#include <gtest/gtest.h>

#include "tests/home/rooms_fixture.h"

namespace home_test {
namespace {

using UpgradeTest = RoomsTest;

TEST_F(UpgradeTest, TheFirstFrameShowsEveryRecordedItemOfTheRoomInItsLook) {
  // Entries of another room are skipped; the map's order is the order bought.
  Open(0, {{"OldTheme", 0}, {"L_Floor", 2}, {"K_Wall", 1}, {"L_Fireplace", 0}, {"L_Sofa", 1}});
  EXPECT_FALSE(Item("OldTheme").ActiveSelf());
  EXPECT_TRUE(LookShown(Item("L_Floor"), 2));
  EXPECT_TRUE(LookHidden(Item("L_Floor"), 0));
  EXPECT_TRUE(LookHidden(Item("L_Floor"), 1));
  EXPECT_TRUE(LookShown(Item("L_Fireplace"), 0));
  EXPECT_TRUE(LookShown(Item("L_Sofa"), 1));
  EXPECT_TRUE(LookHidden(Item("L_Wall"), 0));

  const auto& left = *Room().UpgradeItems;
  EXPECT_EQ(left.size(), Room().AllUpgradeItems->size() - 4);
  EXPECT_EQ(left.front()->Name(), "L_Wall") << "the head of the offer is the first item not bought";
  for (const char* bought : {"OldTheme", "L_Floor", "L_Fireplace", "L_Sofa"})
    EXPECT_EQ(home::Upgrade::FindIn(left, bought), nullptr) << bought;
}

TEST_F(UpgradeTest, LoadItemHidesTheOtherLooksOfAStyleableItem) {
  Open(0, {{"L_Carpet1", 0}});
  engine::Object& carpet = Item("L_Carpet1");
  ASSERT_TRUE(LookShown(carpet, 0));
  Room().LoadItem(carpet, 2);
  EXPECT_TRUE(LookHidden(carpet, 0));
  EXPECT_TRUE(LookShown(carpet, 2));
  // A recorded look the item does not have (a damaged record) shows nothing and reads nothing past the looks.
  Room().LoadItem(carpet, 7);
  for (int look = 0; look < 3; ++look) EXPECT_TRUE(LookHidden(carpet, look));
}

TEST_F(UpgradeTest, TheOldLookIsCleanedForEveryRoomOnceRecorded) {
  Open(1, {{"OldTheme", 0}});
  // A later room that carried an old look of its own would hide it too.
  engine::Object& copy = W().Instantiate(home::RoomList()[0].DecorPref, canvas_);
  H().StepFrames(1);
  EXPECT_FALSE(copy.FindChild("OldTheme")->ActiveSelf());
  EXPECT_EQ(home::Upgrade::FindIn(*copy.GetComponent<home::Upgrade>()->UpgradeItems, "OldTheme"), nullptr);
}

}  // namespace
}  // namespace home_test
