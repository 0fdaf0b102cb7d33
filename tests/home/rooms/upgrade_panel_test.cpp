/*
 * Drives a room's upgrade panel through whole purchases and checks three views of each result: the
 * live player state in mode_, the record on disk through Saved(), and the objects on screen. Open
 * sets the state and builds the scene, ShowPanel activates the panel, and Buy then clicks the
 * button of a row, so a test keeps that order. RunPurchase steps frames until the panel has closed
 * or the style chooser is up. Where a test sets onBox_, that callback replaces the room-complete
 * box; elsewhere the real box runs.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/rect_transform.h"
#include "home/rewards/room_complete_box.h"
#include "tests/home/rooms_fixture.h"

namespace home_test {
namespace {

using UpgradePanelTest = RoomsTest;

// With fewer than three items left the batch no longer matters: at 19 bought, 21 - 19 = 2 remain
// and both are offered, whether the batch count is 1 or 3.
TEST_F(UpgradePanelTest, ABatchOffersThreeTwoOneAndTheLastItemsAllAtOnce) {
  struct Case {
    int bought, batch;
    size_t rows;
  };
  // Room L has 21 items: with three or more left the batch count decides.
  const Case cases[] = {{0, 3, 3}, {1, 2, 2}, {2, 1, 1}, {3, 3, 3}, {18, 1, 1}, {18, 3, 3}, {19, 1, 2}, {19, 3, 2}, {20, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bought << " bought, batch " << c.batch);
    // Each case gets a fresh world. Pointers such as mode_ and room_ still refer to the old one
    // until Open sets them again.
    harness_.reset();
    harness_.emplace();
    Open(0, FirstItems(0, c.bought));
    // Open leaves UPGcount at 3, so the case's own value has to go in after it and before the
    // panel is shown.
    mode_->UPGcount = c.batch;
    ShowPanel();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), c.rows);
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], (*Room().UpgradeItems)[i]->Name()) << "the head of the offer";
    EXPECT_EQ(Panel().ProgessText->Text(), std::to_string(c.bought) + "/21");
  }
}

// Showing the panel is enough to renew and store the count; no purchase runs here.
TEST_F(UpgradePanelTest, ABatchCountFoundAtZeroStartsANewBatchAndIsSaved) {
  Open(0);
  mode_->UPGcount = 0;
  ShowPanel();
  EXPECT_EQ(Rows().size(), 3u);
  EXPECT_EQ(Saved()["UPGcount"], 3);
}

TEST_F(UpgradePanelTest, ARowShowsTheItemsIconNameAndPrice) {
  Open(0, FirstItems(0, 1));  // the offer starts with L_Floor
  ShowPanel();
  engine::Object* row = Panel().Row("L_Floor");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Child(1)->GetComponent<engine::Label>()->Text(), "کف");
  EXPECT_EQ(row->Child(2)->Child(0)->Child(0)->GetComponent<engine::Label>()->Text(), "1");
  // The sprite index follows the item's place in the room, not in the offer: L_Floor heads the
  // offer here but is the room's second item, hence 1.
  EXPECT_EQ(row->Child(0)->GetComponent<engine::Image>()->sprite.bitmap, Panel().UpgradesSprite[1].bitmap);
  EXPECT_EQ(Panel().Title->Text(), home::RoomName(0));
}

TEST_F(UpgradePanelTest, ASingleLookItemIsPaidCountedAndRecordedInOneSaveAtTheEnd) {
  // "L_Fireplace" costs 2: exactly what is owned.
  Open(0, FirstItems(0, 3), 2);
  // A count of 2 lets the purchase be seen taking one off without reaching 0, where a new batch
  // would start.
  mode_->UPGcount = 2;
  ShowPanel();
  Buy("L_Fireplace");
  EXPECT_FALSE(Panel().CloseButton->interactable);
  // While the gems fly the counter drops; the gems stay owned until the finish.
  H().StepSeconds(0.3);
  EXPECT_EQ(Panel().GemBG->Child(0)->GetComponent<engine::Label>()->Text(), "0");
  EXPECT_EQ(mode_->Gem, 2);
  // Nothing is recorded midway, so quitting during the flight loses neither gems nor item.
  EXPECT_EQ(Saved()["UpgradeData"].count("L_Fireplace"), 0u);
  RunPurchase();

  EXPECT_EQ(mode_->Gem, 0);
  EXPECT_EQ(mode_->Upgrade, 4);
  EXPECT_EQ(mode_->UPGcount, 1);
  EXPECT_EQ(mode_->UpgradeData->at("L_Fireplace"), 0);
  const nlohmann::json saved = Saved();
  EXPECT_EQ(saved["Gem"], 0);
  EXPECT_EQ(saved["Upgrade"], 4);
  EXPECT_EQ(saved["UpgradeData"]["L_Fireplace"], 0);
  EXPECT_TRUE(LookShown(Item("L_Fireplace"), 0));
  EXPECT_EQ(home::Upgrade::FindIn(*Room().UpgradeItems, "L_Fireplace"), nullptr);
  EXPECT_TRUE(mainPanel_->ActiveSelf());
  EXPECT_EQ(Panel().GetObject().GetTransform().LocalScale().x, 1);
  // The fixture counts calls of the CheckDecorUpgrades hook; one purchase makes one call.
  EXPECT_EQ(roomChecks_, 1);

  // Shown again, the offer goes on from the next item.
  ShowPanel();
  // 17 items are left, so the batch count decides, and it now stands at 1: one row.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"L_Library"}));
}

TEST_F(UpgradePanelTest, GemsShortOfThePriceOpenTheGemOfferAndChangeNothing) {
  Open(0, FirstItems(0, 3), 1);
  ShowPanel();
  Buy("L_Fireplace");
  EXPECT_EQ(gemOffers_, 1);
  EXPECT_FALSE(Panel().isSelected);
  // Two seconds give a purchase started by mistake time to show up in the gems or the count.
  H().StepSeconds(2);
  EXPECT_EQ(mode_->Gem, 1);
  EXPECT_EQ(mode_->Upgrade, 3);
  EXPECT_TRUE(Panel().GetObject().ActiveSelf());
  EXPECT_TRUE(Panel().Row("L_Fireplace")->Child(2)->GetComponent<engine::Button>()->Enabled()) << "it can be bought later";
}

TEST_F(UpgradePanelTest, ASecondBuyDuringAPurchaseDoesNothing) {
  Open(0, FirstItems(0, 3), 20);
  ShowPanel();
  Buy("L_Fireplace");
  H().StepFrames(2);
  // Calling DoUpgrade directly goes round the row's button, so the panel itself has to turn the
  // second purchase away. Had both gone through, 20 - 2 - 3 would leave 15 gems instead of 18.
  Panel().DoUpgrade("L_Library", "3");
  RunPurchase();
  EXPECT_EQ(mode_->Gem, 18);
  EXPECT_EQ(mode_->Upgrade, 4);
  EXPECT_EQ(mode_->UpgradeData->count("L_Library"), 0u);
}

// Cleaning is an ordinary purchase of 1 gem, recorded with look 0, but it ends with the item
// hidden instead of a look shown.
TEST_F(UpgradePanelTest, CleaningTheOldLookPlaysItsPiecesAndHidesIt) {
  Open(0);
  ShowPanel();
  Buy("OldTheme");
  RunPurchase();
  EXPECT_FALSE(Item("OldTheme").ActiveSelf());
  EXPECT_EQ(mode_->UpgradeData->at("OldTheme"), 0);
  EXPECT_EQ(mode_->Gem, 99);
}

// The panel only hands over the item and its price. Gems and the upgrade count stay as they were,
// since no look has been chosen yet.
TEST_F(UpgradePanelTest, AStyleableItemGoesOnToTheChooserUnpaid) {
  Open(0, FirstItems(0, 1));
  ShowPanel();
  Buy("L_Floor");
  RunPurchase();
  EXPECT_TRUE(Chooser().GetObject().ActiveSelf());
  EXPECT_TRUE(Chooser().isFirst);
  EXPECT_EQ(Chooser().UpgradeItem.get(), &Item("L_Floor"));
  EXPECT_EQ(Chooser().NeddedGem, 1);
  EXPECT_FALSE(mainPanel_->ActiveSelf());
  EXPECT_EQ(mode_->Gem, 100);
  EXPECT_EQ(mode_->Upgrade, 1);
  EXPECT_FALSE(Chooser().CloseButton->interactable);
  for (int look = 0; look < 3; ++look) EXPECT_TRUE(LookHidden(Item("L_Floor"), look));
}

// The purchase that completes a room is saved before its box opens: quitting
// during the box finds the room complete, and the rest charges nothing more.
TEST_F(UpgradePanelTest, TheRestingBoxSitsClearOfEveryItemRow) {
  // Gives left, bottom, right and top from two opposite corners; min and max make the result
  // independent of which corner comes first.
  auto bounds = [](engine::Object& o) {
    engine::Vec2 c[4];
    engine::RectOf(o).WorldCorners(c);
    return std::array<float, 4>{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                                std::max(c[0].y, c[2].y)};
  };
  for (int bought : {0, 1, 2, 18, 20}) {
    SCOPED_TRACE(bought);
    Open(0, FirstItems(0, bought), 10);
    ShowPanel();
    auto* box = Panel().GetObject().GetComponent<home::RoomCompleteBox>();
    ASSERT_NE(box, nullptr);
    engine::Object& chest = box->BoxAward->GetObject();
    ASSERT_TRUE(chest.ActiveInHierarchy()) << "the box waits in view";
    const auto b = bounds(chest);
    for (const std::string& name : Rows()) {
      const auto r = bounds(*Panel().Row(name));
      // Two rectangles are apart when one ends before the other begins on either axis. Touching
      // edges count as apart.
      const bool apart = b[2] <= r[0] || r[2] <= b[0] || b[3] <= r[1] || r[3] <= b[1];
      EXPECT_TRUE(apart) << "the resting box lies over " << name;
    }
  }
}

TEST_F(UpgradePanelTest, TheCompletingPurchaseIsSavedBeforeTheBoxSoTheBoxComesOnce) {
  Open(0, FirstItems(0, 20), 10);  // "L_Candle" (3 gems) is left
  int boxes = 0;
  nlohmann::json atBox;
  // Runs at the moment the box would open, so atBox holds what a player quitting there would find
  // on disk. Setting PrizeNum and clearing isRewardGave plays the part of a finished box and lets
  // the purchase go on.
  onBox_ = [&](home::UpgradePanel& panel) {
    ++boxes;
    atBox = Saved();
    panel.PrizeNum = 1;
    panel.isRewardGave = false;
  };
  ShowPanel();
  Buy("L_Candle");
  RunPurchase();
  ASSERT_EQ(boxes, 1);
  EXPECT_EQ(atBox["Gem"], 7);
  EXPECT_EQ(atBox["Upgrade"], 21);
  EXPECT_EQ(atBox["UpgradeData"]["L_Candle"], 0);
  // The steps after the box must not charge again: 10 - 3 = 7, while a second charge would leave
  // 4.
  EXPECT_EQ(mode_->Gem, 7) << "charged once";
  EXPECT_EQ(mode_->Upgrade, 21);

  // The next start finds nothing left to offer, so no second box.
  Restart();
  EXPECT_EQ(mode_->Upgrade, 21);
  EXPECT_TRUE(Room().UpgradeItems->empty());
  EXPECT_TRUE(LookShown(Item("L_Candle"), 0));
}

TEST_F(UpgradePanelTest, TheRoomCompleteBoxOpensOnItsButtonAndGrantsOneBoosterAndTenCoins) {
  Open(0, FirstItems(0, 20), 10);
  mode_->Coin = 0;
  // The prize may be any of the four kinds, so their sum is compared, not a single count.
  const int boosters = mode_->Magnet + mode_->MagicWood + mode_->Freeze + mode_->Shuffle;
  ShowPanel();
  Buy("L_Candle");
  ASSERT_TRUE(H().StepUntil([&] { return Panel().isRewardGave; }, 600));
  auto* box = Panel().GetObject().GetComponent<home::RoomCompleteBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->AwardBtn->interactable) << "not before the box has grown";
  ASSERT_TRUE(H().StepUntil([&] { return box->AwardBtn->interactable; }, 600));
  box->AwardBtn->Click();
  // Called directly, so the guard against a second grant has to be in PrizeClaim and not just in
  // the button's state.
  box->PrizeClaim();  // a second press while it opens
  EXPECT_EQ(mode_->Coin, 10) << "granted once";
  EXPECT_TRUE(Panel().isRewardGave) << "the purchase waits while the box shows its prize";
  ASSERT_TRUE(H().StepUntil([&] { return !Panel().isRewardGave; }, 600));
  EXPECT_NE(Panel().PrizeNum, -1);
  EXPECT_EQ(mode_->Coin, 10);
  EXPECT_EQ(mode_->Magnet + mode_->MagicWood + mode_->Freeze + mode_->Shuffle, boosters + 1);
  EXPECT_EQ(Saved()["Coin"], 10);
  // The purchase resumes once isRewardGave is false, and then closes the panel.
  RunPurchase();
  EXPECT_TRUE(mainPanel_->ActiveSelf());
  EXPECT_EQ(mode_->Gem, 7);
  EXPECT_EQ(mode_->Upgrade, 21);
}

TEST_F(UpgradePanelTest, TheRoomCompleteBoxsPrizeIsSavedWithThePurchaseAndSurvivesClosingAtTheBox) {
  Open(0, FirstItems(0, 20), 10);
  mode_->Coin = 0;
  const auto boosters = [](const nlohmann::json& s) {
    return s["Magnet"].get<int>() + s["MagicWood"].get<int>() + s["Freeze"].get<int>() + s["Shuffle"].get<int>();
  };
  // Taken from the record, as the later count is, so both sides of the comparison come from disk.
  const int before = boosters(Saved());
  ShowPanel();
  Buy("L_Candle");
  // Stops as soon as the box waits and never presses its button, so the prize must already have
  // been granted and saved.
  ASSERT_TRUE(H().StepUntil([&] { return Panel().isRewardGave; }, 600));
  // The game is closed while "باز کن" waits for its press.
  const nlohmann::json saved = Saved();
  EXPECT_EQ(saved["Upgrade"], 21);
  EXPECT_EQ(saved["Gem"], 7);
  EXPECT_EQ(saved["Coin"], 10) << "the box's coins are in the save";
  EXPECT_EQ(boosters(saved), before + 1) << "and its booster";
  Restart();
  EXPECT_EQ(mode_->Coin, 10);
  EXPECT_EQ(mode_->Magnet + mode_->MagicWood + mode_->Freeze + mode_->Shuffle, before + 1);
}

}  // namespace
}  // namespace home_test
