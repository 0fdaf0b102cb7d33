/*
 * Follows a style-able purchase through the look chooser: tapping looks, confirming, and the
 * refusal to close unpaid. The fixture opens a room with a number of items already bought, buys
 * the next one and stops once the chooser is up. An ordinary purchase is charged and recorded at
 * the confirm, while the one that completes a room is paid before the chooser opens and the
 * confirm just changes its look.
 */
#include <gtest/gtest.h>

#include "tests/home/rooms_fixture.h"

namespace home_test {
namespace {

// A style-able purchase brought up to the look chooser.
class StyleControllerTest : public RoomsTest {
 protected:
  // The item bought should be the next on offer: with one item owned in room 0 that is L_Floor,
  // with two L_Wall. A failed assert here ends the helper but not the test that called it.
  void BuyStyleable(int room, int bought, const std::string& name, int gems = 50) {
    Open(room, FirstItems(room, bought), gems);
    ShowPanel();
    Buy(name);
    RunPurchase();
    ASSERT_TRUE(Chooser().GetObject().ActiveSelf());
  }
  void Confirm() {
    Chooser().CheckButton->Click();
    ASSERT_TRUE(H().StepUntil([&] { return !Chooser().GetObject().ActiveSelf(); }, 600));
  }
};

TEST_F(StyleControllerTest, ThePurchaseShowsTheLastTappedLookAndChargesOnceOnConfirm) {
  BuyStyleable(0, 1, "L_Floor");  // costs 1
  engine::Object& floor = Item("L_Floor");
  EXPECT_EQ(Chooser().IconsImage[2]->sprite.bitmap, Chooser().HallIcones[2].bitmap);
  TapLook(2);
  EXPECT_TRUE(LookShown(floor, 2));
  EXPECT_FALSE(Chooser().CloseButton->interactable) << "a purchase has no close";
  TapLook(0);
  EXPECT_TRUE(LookShown(floor, 0));
  EXPECT_TRUE(LookHidden(floor, 2));
  EXPECT_EQ(mode_->Gem, 50) << "nothing is charged before the confirm";

  // Two taps on confirm, as a quick finger gives them.
  Chooser().CheckButton->Click();
  // With the click inside Confirm, the button is pressed three times in all. The price is 1, so 50
  // gems must end at 49; a charge for each press would leave 47.
  Chooser().CheckButton->Click();
  EXPECT_FALSE(Chooser().CheckButton->interactable);
  Confirm();
  EXPECT_EQ(mode_->Gem, 49);
  EXPECT_EQ(mode_->Upgrade, 2);
  EXPECT_EQ(mode_->UPGcount, 2);
  EXPECT_EQ(mode_->UpgradeData->at("L_Floor"), 0);
  EXPECT_EQ(Saved()["UpgradeData"]["L_Floor"], 0);
  EXPECT_EQ(Saved()["Gem"], 49);
  EXPECT_TRUE(LookShown(floor, 0));
  // The bought item leaves the room's list of items on offer, and the panel must hold the same
  // list, or it could offer the floor again.
  EXPECT_EQ(home::Upgrade::FindIn(*Room().UpgradeItems, "L_Floor"), nullptr);
  EXPECT_EQ(Panel().UpgradeItems, Room().UpgradeItems);
  EXPECT_TRUE(mainPanel_->ActiveSelf());
  EXPECT_FALSE(Panel().GetObject().ActiveSelf());
  EXPECT_EQ(Panel().GetObject().GetTransform().LocalScale().x, 1);
  EXPECT_EQ(Chooser().UpgradeItemIndex, -1);
  EXPECT_EQ(roomChecks_, 1);
}

TEST_F(StyleControllerTest, TheChosenMarkFramesTheThumbnailWithoutTintingIt) {
  BuyStyleable(0, 1, "L_Floor");
  TapLook(1);
  engine::Object& button = Chooser().buttons[1]->GetObject();
  // The mark is child 1 and the thumbnail comes later, so at least three children are needed for
  // the order check to mean anything.
  ASSERT_GT(button.ChildCount(), 2u);
  engine::Object* mark = button.Child(1);
  EXPECT_TRUE(mark->ActiveSelf()) << "the chosen look is marked";
  // Drawn in child order: the thumbnail comes after the mark, so no tint lies over it.
  EXPECT_LT(mark->SiblingIndex(), Chooser().IconsImage[1]->GetObject().SiblingIndex());
}

TEST_F(StyleControllerTest, APurchaseWithNoLookShownCannotBeConfirmedOrClosed) {
  BuyStyleable(0, 1, "L_Floor");
  // -1 means no look has been tapped. Both handlers are called directly, past the buttons' own
  // interactable state, so the refusal must come from the handlers.
  ASSERT_EQ(Chooser().UpgradeItemIndex, -1);
  Chooser().AgreeTheme();
  Chooser().DisagreeTheme();
  // Time passes so that a delayed close or charge would show up before the checks.
  H().StepSeconds(2);
  EXPECT_TRUE(Chooser().GetObject().ActiveSelf());
  EXPECT_EQ(mode_->Gem, 50);
  EXPECT_EQ(mode_->Upgrade, 1);
  EXPECT_EQ(mode_->UpgradeData->count("L_Floor"), 0u);
  // A look, then the close: still no way out unpaid.
  TapLook(1);
  Chooser().DisagreeTheme();
  H().StepSeconds(1);
  EXPECT_TRUE(LookShown(Item("L_Floor"), 1));
  EXPECT_FALSE(mainPanel_->ActiveSelf());
  Confirm();
  EXPECT_EQ(mode_->UpgradeData->at("L_Floor"), 1);
}

TEST_F(StyleControllerTest, TheLookChosenForTheCompletingPurchaseIsOnlyRecorded) {
  // Room R ends with the style-able "R_Chandlier" (8 gems).
  onBox_ = [](home::UpgradePanel& panel) {
    panel.PrizeNum = 0;
    panel.isRewardGave = false;
  };
  // 17 of the 18 items are owned and the gems equal the price, so paying leaves exactly 0. The
  // item is recorded with look 0 first, and the later choice replaces that with 1.
  BuyStyleable(4, 17, "R_Chandlier", 8);
  EXPECT_EQ(mode_->Gem, 0) << "paid before the box";
  EXPECT_EQ(mode_->Upgrade, 18);
  EXPECT_EQ(mode_->UpgradeData->at("R_Chandlier"), 0);
  TapLook(1);
  Confirm();
  EXPECT_EQ(mode_->Gem, 0);
  EXPECT_EQ(mode_->Upgrade, 18) << "the room count stays at the room's item count";
  EXPECT_EQ(Saved()["UpgradeData"]["R_Chandlier"], 1);
}

// The way a look appears goes by the object's name, so the same wall is renamed to H_Wall for the
// first tap and back for the second.
TEST_F(StyleControllerTest, AnItemNamedHWallShowsATappedLookAtOnce) {
  BuyStyleable(0, 2, "L_Wall");
  engine::Object& wall = Item("L_Wall");
  wall.SetName("H_Wall");
  // With a single part, showing all at once and showing one by one would look the same.
  ASSERT_GT(wall.Child(1)->ChildCount(), 1u);
  // The button is clicked with no frame stepped before the check, so the whole look has to appear
  // within the click itself.
  Chooser().buttons[1]->Click();
  EXPECT_TRUE(LookShown(wall, 1)) << "every part in the tap's own frame";
  wall.SetName("L_Wall");
  H().StepFrames(1);
  Chooser().buttons[2]->Click();
  EXPECT_FALSE(LookShown(wall, 2)) << "other items show their parts one by one";
  ASSERT_TRUE(H().StepUntil([&] { return LookShown(wall, 2); }, 120));
}

}  // namespace
}  // namespace home_test
