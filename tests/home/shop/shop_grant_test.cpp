// The pack catalogue's grant through ShopController, its refresh of the
// counters on screen, and the offer popups that sell single packs.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/panel_root.h"
#include "engine/wall_clock.h"
#include "home/shop/offer_panel.h"
#include "home/shop/pack_catalogue.h"
#include "home/shop/shop_controller.h"
#include "home/shop/shop_panel.h"
#include "home/shop/shop_screens.h"
#include "tests/home/shop_fixture.h"

namespace shop_test {
namespace {

// What one catalogue entry has to add to the player state.
struct Pack {
  int index;
  // The boosters number goes to each kind, not to all together: entry 0 adds 3 to each of the four
  // boosters and 3 each to the extra magnets and extra times.
  int coins, gems, boosters;
  // 0 and -1 differ: 0 still switches unlimited hearts on and fills the hearts to 5, while -1
  // leaves the hearts alone.
  float heartSeconds;  // unlimited hearts started; -1 for a coin pack
};

// The catalogue as the shop sells it, written out entry by entry.
constexpr Pack kPacks[] = {
    {0, 500, 2, 3, 0},         {1, 500, 5, 3, 3600},        {2, 1100, 10, 6, 10800},
    {3, 2400, 12, 12, 21600},  {4, 5200, 25, 24, 43200},    {5, 7000, 32, 32, 86400},
    {6, 100, 0, 0, -1},        {7, 500, 0, 0, -1},          {8, 1000, 0, 0, -1},
    {9, 2500, 0, 0, -1},       {10, 5000, 0, 0, -1},        {11, 10000, 0, 0, -1},
    {12, 500, 0, 3, 3600},     {13, 500, 5, 3, 3600},       {14, 5200, 25, 24, 43200},
    {15, 7000, 32, 32, 86400}, {16, 2400, 12, 12, 21600},
};

// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay beside Pack.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const Pack& p, std::ostream* os) { *os << "entry " << p.index; }

class GrantTest : public ShopTest, public ::testing::WithParamInterface<Pack> {};

// The grant is followed straight by a restart, with no Saving() from the test in between, so the
// checks read what was stored along with the purchase.
TEST_P(GrantTest, EveryEntryGrantsItsPackAtOnceAndTheGrantSurvivesARestart) {
  const Pack p = GetParam();
  Build({});
  // Below the full 5, so that a bundle's refill can be told from a coin pack that leaves the
  // hearts at 2.
  Mode().HeartCount = 2;
  Mode().Coin = 10;
  Mode().Gem = 1;
  Mode().Saving();
  home::ShopController::Find(World())->HandleSuccessfullPurchase(p.index);
  Restart();
  // Fetched after Restart, because the earlier player state went away with its world.
  const state::GameMode& m = Mode();
  EXPECT_EQ(m.Coin, 10 + p.coins);
  EXPECT_EQ(m.Gem, 1 + p.gems);
  // A new record starts with 4 of each booster and 2 of each extra, so entry 0 ends at 7 and 5.
  for (int count : {m.Magnet, m.MagicWood, m.Shuffle, m.Freeze}) EXPECT_EQ(count, 4 + p.boosters);
  EXPECT_EQ(m.ExtraMagnetC, 2 + p.boosters);
  EXPECT_EQ(m.ExtraTimeC, 2 + p.boosters);
  EXPECT_EQ(m.ExtraStarC, 2) << "no pack holds the extra star";
  if (p.heartSeconds < 0) {
    EXPECT_FALSE(m.isInfinteHeart);
    EXPECT_EQ(m.HeartCount, 2);
  } else {
    EXPECT_TRUE(m.isInfinteHeart);
    EXPECT_FLOAT_EQ(m.InfinteHeartDuration, p.heartSeconds);
    EXPECT_EQ(m.HeartCount, 5);
  }
  EXPECT_EQ(m.isInitPackShown, p.index == 12) << "only the first pack ends its offer";
}

// Makes one test for each row of kPacks; a new catalogue entry is covered by adding its row there.
INSTANTIATE_TEST_SUITE_P(Catalogue, GrantTest, ::testing::ValuesIn(kPacks));

TEST_F(ShopTest, AnIndexOffTheCatalogueGrantsNothing) {
  Build({});
  Mode().Coin = 7;
  // One below the first entry, one past the last (16), and one far off.
  for (int index : {-1, 17, 1000}) home::ShopController::Find(World())->HandleSuccessfullPurchase(index);
  EXPECT_EQ(Mode().Coin, 7);
  EXPECT_FALSE(Mode().isInfinteHeart);
}

TEST_F(ShopTest, TheCatalogueSurvivesSceneLoadsAndAnnouncesItselfOnce) {
  Build({});
  engine::Object* shop = World().Find(home::kShopControllerName);
  ASSERT_NE(shop, nullptr);
  // The survivors' scene is what keeps the object alive when another scene is loaded.
  EXPECT_EQ(shop->SceneId(), engine::World::kSurvivorsScene);
  int announced = 0;
  for (const auto& [name, value] : calls_.events) announced += name == "ShopPanel" && value == 1;
  EXPECT_EQ(announced, 1);
  // Asking for the controller again must hand back the existing one, not create a second.
  EXPECT_EQ(&home::CreateShopController(World()), shop->GetComponent<home::ShopController>());
}

// Unlimited hearts bought while others run keep whichever end is later.
struct Overlap {
  float runningFor, elapsed;  // the time bought before, and how much of it has passed
  int entry;
  float expectLeft;
};
void PrintTo(const Overlap& c, std::ostream* os) {
  *os << c.runningFor << " s running, " << c.elapsed << " s gone, entry " << c.entry;
}
class UnlimitedOverlapTest : public ShopTest, public ::testing::WithParamInterface<Overlap> {};

// A purchase keeps the larger of the time left and the time bought. With 72000 s bought and 3600 s
// gone, 68400 s are left, which beats the 3600 s of entry 1.
TEST_P(UnlimitedOverlapTest, ABundleNeverCutsRunningUnlimitedHeartsShort) {
  const Overlap c = GetParam();
  Build({});
  home::StartUnlimitedHearts(Mode(), c.runningFor, engine::WallClock::Now());
  // No frame is stepped after the clock moves, so the purchase itself has to cope with time that
  // has run out: in the last case 3600 - 7200 is negative and the new 3600 s count in full.
  engine::WallClock::Advance(c.elapsed);
  home::ShopController::Find(World())->HandleSuccessfullPurchase(c.entry);
  EXPECT_NEAR(Mode().InfinteHeartDuration, c.expectLeft, 0.01);
  // Start and duration change together: the start becomes now and the duration becomes what is
  // left. Keeping the old start would count the elapsed time twice.
  EXPECT_EQ(*Mode().InfiniteHeartTime, engine::WallClock::Now());
}

INSTANTIATE_TEST_SUITE_P(Ends, UnlimitedOverlapTest,
                         ::testing::Values(Overlap{72000, 0, 0, 72000},        // 20 h left, entry 0 adds 0 s
                                           Overlap{72000, 3600, 1, 68400},     // 19 h left beats 1 h
                                           Overlap{1800, 600, 2, 10800},       // 3 h beats 20 min
                                           Overlap{3600, 7200, 1, 3600}));     // long over: the new hour

// Unlimited hearts whose start lies in the future run their own time from
// now at most: a duration of 0 ends them at the next tick, and buying more
// adds to what is left, not to the distance.
TEST_F(ShopTest, UnlimitedHeartsStartedInTheFutureStretchNothing) {
  engine::Object& tabs = World().CreateObject("ShopPanel");
  // The shop tab has to be built here, since its tick is what ends unlimited hearts.
  Build({.shopTab = &tabs});
  struct Case {
    float duration;
    double after;  // seconds until they must have ended
  };
  for (const Case c : {Case{0, 0.2}, Case{3600, 3600.2}}) {
    SCOPED_TRACE(c.duration);
    Mode().isInfinteHeart = true;
    Mode().InfinteHeartDuration = c.duration;
    // With a start 30 days ahead the elapsed time is negative, so a plain duration minus elapsed
    // would give 30 days too much.
    Mode().InfiniteHeartTime = engine::WallClock::Now().AddSeconds(30 * 86400);
    Mode().HeartCount = 5;
    H().StepSeconds(0.2);
    if (c.duration > 0) {
      EXPECT_TRUE(Mode().isInfinteHeart);
      // If the start were still taken as 30 days off, this moment would lie before it and the
      // hearts would go on running.
      engine::WallClock::Advance(c.after);
      H().StepSeconds(0.2);
    }
    EXPECT_FALSE(Mode().isInfinteHeart);
  }
  home::StartUnlimitedHearts(Mode(), 3600, engine::WallClock::Now());
  Mode().InfiniteHeartTime = engine::WallClock::Now().AddSeconds(30 * 86400);
  home::StartUnlimitedHearts(Mode(), 1800, engine::WallClock::Now());
  // The 3600 s left beat the 1800 s just bought, so the duration stays as it was.
  EXPECT_FLOAT_EQ(Mode().InfinteHeartDuration, 3600) << "what was left, not the distance to the start";
}

TEST_F(ShopTest, EntryZeroStartsUnlimitedHeartsThatTheNextShopTickEnds) {
  engine::Object& tabs = World().CreateObject("ShopPanel");
  home::ShopScreens made = Build({.shopTab = &tabs});
  auto* header = made.shopTab->GetComponent<home::ShopPanel>();
  Mode().HeartCount = 1;
  home::ShopController::Find(World())->HandleSuccessfullPurchase(0);
  EXPECT_TRUE(Mode().isInfinteHeart);
  // Read before any frame is stepped: the grant itself refreshes the header.
  EXPECT_EQ(header->CoinText->Text(), "500");
  EXPECT_EQ(header->GemText->Text(), "2");
  // Long enough for a shop tick, which finds a duration of 0 already used up.
  H().StepSeconds(0.2);
  EXPECT_FALSE(Mode().isInfinteHeart);
  EXPECT_EQ(Mode().HeartCount, 5);
  EXPECT_EQ(header->hearts.HeartCountText->Text(), "5");
  EXPECT_TRUE(header->hearts.HeartCountText->GetObject().ActiveSelf());
  EXPECT_FALSE(header->hearts.InfiniteIMG->ActiveSelf());
  Restart();
  EXPECT_FALSE(Mode().isInfinteHeart) << "the end was saved";
}

TEST_F(ShopTest, TheShopHeaderSkipsOneTickAfterARefreshThenCountsDown) {
  engine::Object& tabs = World().CreateObject("Tabs");
  home::ShopScreens made = Build({.shopTab = &tabs});
  auto* header = made.shopTab->GetComponent<home::ShopPanel>();
  Mode().HeartCount = 3;
  Mode().LastHeartNeed = 3;
  header->hearts.timeToNextHeart = 200;
  header->hearts.isEnabled = true;
  // A marker no timer would write; finding it unchanged after the first call shows that the tick
  // was skipped.
  header->hearts.HeartTimeText->SetText("x");
  header->TimerHeart();
  EXPECT_EQ(header->hearts.HeartTimeText->Text(), "x");
  header->TimerHeart();
  EXPECT_EQ(header->hearts.HeartTimeText->Text(), "03:19");
  for (int i = 0; i < 10; ++i) header->TimerHeart();
  // The texts fit a tick of a tenth of a second: 200 - 0.1 = 199.9 reads 03:19, and ten more ticks
  // give 198.9, read as 03:18. Whole seconds would have given 03:09.
  EXPECT_EQ(header->hearts.HeartTimeText->Text(), "03:18");
}

// ---- offers ---------------------------------------------------------------

TEST_F(ShopTest, ADoubleTapOnAnOfferGrantsOnePack) {
  // Covers two taps in one frame and a third 0.2 s later, while the offer is still on screen. Each
  // further grant would add another 5200 coins and 25 gems.
  Build({});
  engine::Object& offer = World().Instantiate(home::MakeRowPackOffer(0), &Canvas());
  H().StepFrames(1);
  Click(offer, "Card/BuyBTN");
  Click(offer, "Card/BuyBTN");
  H().StepSeconds(0.2);
  Click(offer, "Card/BuyBTN");
  EXPECT_EQ(Mode().Coin, 5200);
  EXPECT_EQ(Mode().Gem, 25);
  H().StepSeconds(0.5);
  EXPECT_EQ(Popup(), nullptr) << "the offer closes 0.5 s after the buy";
}

TEST_F(ShopTest, InALevelTheGrantClosesTheOfferThatSoldIt) {
  Build({});
  engine::Object& levelCanvas = World().CreateObject(home::kTripleCanvas);
  // A bystander: the grant may remove only the offer, not the other panels on the level's canvas.
  World().CreateObject("LossPanel", &levelCanvas);
  engine::Object& offer = World().Instantiate(home::MakeRowPackOffer(2), &levelCanvas);
  H().StepFrames(1);
  // The finish panel titles the offer by message.
  EXPECT_EQ(offer.SendMessage("SetTitle", std::string("تبریک! موفق شدی")), 1);
  EXPECT_EQ(Text(offer, "Card/Title"), "تبریک! موفق شدی");
  Mode().isInTripleSc = true;
  Click(offer, "Card/BuyBTN");
  // A single frame is enough here, unlike the 0.5 s the offer stays after a buy at home.
  H().StepFrames(1);
  ASSERT_EQ(levelCanvas.ChildCount(), 1u);
  EXPECT_EQ(levelCanvas.Child(0)->Name(), "LossPanel");
  EXPECT_EQ(Mode().Coin, 2400);
}

TEST_F(ShopTest, ClosingTheGemOfferGoesOnToTheLevelStartPanel) {
  Build({});
  engine::Object& upgrade = World().CreateObject("UpgradePanel", &Canvas());
  engine::Object& offer = World().Instantiate(home::MakeOfferPopup(1, "الماس", true), &Canvas());
  H().StepFrames(1);
  Mode().Level = 12;
  Click(offer, "Card/CloseBTN");
  H().StepFrames(1);
  EXPECT_FALSE(upgrade.ActiveSelf());
  // The level start panel is added last, so it is the canvas's last child even though the offer is
  // still there.
  engine::Object* start = Canvas().LastChild();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(Text(*start, "Card/Head/Title"), "مرحله 13");
  EXPECT_FALSE(offer.IsDestroyed());
  H().StepSeconds(0.6);
  // Compares addresses only, because the offer may be gone by now and must not be asked anything.
  EXPECT_EQ(std::count(Canvas().Children().begin(), Canvas().Children().end(), &offer), 0);
  EXPECT_EQ(Mode().Coin, 0) << "closing buys nothing";
}

// One way of closing the game-over offer: leaveToDecor true heads home, false goes on to the final
// panel.
struct Decline {
  bool unlimited;
  int hearts;
  bool leaveToDecor;
  int expectHearts;
};
void PrintTo(const Decline& c, std::ostream* os) {
  *os << (c.unlimited ? "unlimited" : "limited") << ", " << c.hearts << " hearts, " << (c.leaveToDecor ? "home" : "final panel");
}
class DeclineTest : public ShopTest, public ::testing::WithParamInterface<Decline> {};

TEST_P(DeclineTest, DecliningTheGameOverOfferCostsAHeartUnlessUnlimitedNeverBelowZero) {
  const Decline c = GetParam();
  Build({});
  engine::Object& levelCanvas = World().CreateObject(home::kTripleCanvas);
  engine::Object& loss = World().CreateObject("LossPanel", &levelCanvas);
  // A minimal final panel, enough to recognise by name. The word final is reserved only in class
  // and member declarations, so it can name a variable.
  engine::Template final{"FinalPanel", [](engine::Object& root) { root.GetWorld().CreateObject("Menu", &root); }};
  engine::Object& offer = World().Instantiate(home::MakeGameOverOffer(false, final), &levelCanvas);
  // As the loss panel that opens it does: the offer's way and the panel it was opened over.
  offer.SendMessage("SetLeaveToDecor", c.leaveToDecor);
  // Closing towards the final panel removes the loss panel as well, and the opener is the link
  // from the offer to it.
  engine::PanelRoot::On(offer).opener = &loss;
  H().StepFrames(1);
  Mode().isInTripleSc = true;
  Mode().isInfinteHeart = c.unlimited;
  Mode().HeartCount = c.hearts;
  Click(offer, "Card/CloseBTN");
  H().StepFrames(1);
  EXPECT_EQ(Mode().HeartCount, c.expectHearts);
  if (!c.leaveToDecor) {
    ASSERT_EQ(levelCanvas.ChildCount(), 1u) << "the offer and the loss panel make way for the final panel";
    EXPECT_EQ(levelCanvas.Child(0)->Name(), "FinalPanel(Clone)");
  } else {
    ASSERT_EQ(levelCanvas.ChildCount(), 1u);
    // On the way home only the offer goes; the loss panel stays.
    EXPECT_EQ(levelCanvas.Child(0)->Name(), "LossPanel");
  }
  Restart();
  EXPECT_EQ(Mode().HeartCount, c.expectHearts) << "saved";
}

// Both ways out are tried in three states: 3 hearts drop to 2, unlimited hearts stay at 5, and 0
// stays 0 instead of turning negative.
INSTANTIATE_TEST_SUITE_P(Ways, DeclineTest,
                         ::testing::Values(Decline{false, 3, false, 2}, Decline{false, 3, true, 2},
                                           Decline{true, 5, false, 5}, Decline{true, 5, true, 5},
                                           Decline{false, 0, false, 0}, Decline{false, 0, true, 0}));

}  // namespace
}  // namespace shop_test
