// The home screen's offer chain on a fixed wall clock: which popup each run
// opens, and how closing an offer runs the chain again.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/date_time_text.h"
#include "engine/wall_clock.h"
#include "home/shop/packages_controller.h"
#include "home/shop/shop_screens.h"
#include "home/shop/store_pages.h"
#include "tests/home/shop_fixture.h"
#include "tests/state/saved_file.h"

namespace shop_test {
namespace {

class OfferChainTest : public ShopTest {
 protected:
  // Moves the clock, sets the level, runs the chain once and returns the
  // popup it opened ("" for none), which is then taken away.
  std::string Run(double hours, int level) {
    engine::WallClock::Advance(hours * 3600);
    Mode().Level = level;
    home::PackagesController::Instance->CheckForPackages();
    H().StepFrames(1);
    engine::Object* popup = Popup();
    const std::string name = popup ? popup->Name() : "";
    if (popup) World().Destroy(*popup);
    H().StepFrames(1);
    return name;
  }
};

struct Step {
  double hours;
  int level;
  const char* opens;
};

TEST_F(OfferChainTest, OffersFollowTheirScheduleOnePerRun) {
  Build({});
  Mode().IsTutorialEnd = true;
  // A new record stamps both offers with its creation time.
  const Step steps[] = {
      {11.9, 20, "RowPack0(Clone)"},  // the first pack waits 12 h; a row pack 3 h
      {0.2, 20, "InitPack(Clone)"},   // 12 h: the first pack comes before the row pack
      {0, 20, ""},             // shown just now: nothing
      {2.7, 20, ""},           // 2.9 h since the row pack
      {0.1, 20, "RowPack1(Clone)"},
      {3, 20, "RowPack2(Clone)"},
      {3, 20, "RowPack0(Clone)"},     // the turn starts again
      {3.2, 20, "InitPack(Clone)"},   // 12 h after its last showing, not bought
      {0, 20, "RowPack1(Clone)"},     // closing it runs the chain again: the row pack is due
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string("+") + std::to_string(s.hours) + " h");
    EXPECT_EQ(Run(s.hours, s.level), s.opens);
  }
}

TEST_F(OfferChainTest, TheFirstPacksShowingIsSavedAndItsWaitRunsOnAfterARestart) {
  Build({});
  Mode().IsTutorialEnd = true;
  ASSERT_EQ(Run(12.1, 20), "InitPack(Clone)");
  EXPECT_EQ(state_test::SavedRecord()["InitPackLastTime"], engine::FormatDateTime(engine::WallClock::Now()));
  Restart();
  Build({});
  const Step steps[] = {
      {0, 20, "RowPack0(Clone)"},  // the row pack, never shown, is due; the first pack was shown just now
      {11.9, 20, "RowPack1(Clone)"},
      {0.2, 20, "InitPack(Clone)"},  // 12 h after the showing before the restart
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string("+") + std::to_string(s.hours) + " h");
    EXPECT_EQ(Run(s.hours, s.level), s.opens);
  }
}

TEST_F(OfferChainTest, LevelsAndTheTutorialGateTheOffers) {
  Build({});
  EXPECT_EQ(Run(13, 30), "") << "nothing before the tutorial has ended";
  Mode().IsTutorialEnd = true;
  EXPECT_EQ(Run(0, 4), "") << "the first pack from level 5, row packs from level 10";
  EXPECT_EQ(Run(0, 5), "InitPack(Clone)");
  EXPECT_EQ(Run(0, 9), "");
  EXPECT_EQ(Run(0, 10), "RowPack0(Clone)");
}

TEST_F(OfferChainTest, TheFirstPackStopsForGoodOnceBought) {
  Build({});
  Mode().IsTutorialEnd = true;
  Mode().Level = 6;
  engine::WallClock::Advance(12 * 3600);
  home::PackagesController::Instance->CheckForPackages();
  H().StepFrames(1);
  ASSERT_EQ(PopupName(), "InitPack(Clone)");
  Click(*Popup(), "Card/BuyBTN");
  H().StepSeconds(1);
  EXPECT_TRUE(Mode().isInitPackShown);
  EXPECT_EQ(Run(24, 6), "");
  EXPECT_EQ(Run(24, 6), "");
}

TEST_F(OfferChainTest, CrossPromotionShowsAtMostTwice) {
  Build({});
  Mode().IsTutorialEnd = true;
  Mode().isInitPackShown = true;
  Mode().RowPackLastTime = engine::WallClock::Now().AddDays(365);  // no row packs in the way
  EXPECT_EQ(Run(0, 24), "");
  EXPECT_EQ(Run(0, 27), "VennicAd(Clone)");
  EXPECT_EQ(Mode().FirstTimeShownLevel, 27);
  EXPECT_EQ(Run(0, 41), "");
  EXPECT_EQ(Run(0, 42), "VennicAd(Clone)");
  EXPECT_EQ(Run(0, 60), "");
  EXPECT_EQ(Run(0, 100), "");
}

TEST_F(OfferChainTest, ClosingAnOfferAtHomeSwitchesTheButtonsBackAndRunsTheChainAgain) {
  Build({});
  engine::Button& play = World().CreateObject("PlayBTN", &Main()).AddComponent<engine::Button>();
  Mode().IsTutorialEnd = true;
  Mode().Level = 12;
  engine::WallClock::Advance(12 * 3600);
  home::PackagesController::Instance->CheckForPackages();
  H().StepFrames(1);
  ASSERT_EQ(PopupName(), "InitPack(Clone)");
  EXPECT_FALSE(play.interactable) << "every button is off under an offer";
  Click(*Popup(), "Card/CloseBTN");
  H().StepFrames(1);
  EXPECT_EQ(PopupName(), "RowPack0(Clone)") << "the row pack was due too";
  Click(*Popup(), "Card/CloseBTN");
  H().StepFrames(1);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_TRUE(play.interactable);
}

TEST_F(OfferChainTest, ARowPackTurnOffItsRangeStartsAgainAtTheFirst) {
  Build({});
  Mode().IsTutorialEnd = true;
  Mode().isInitPackShown = true;
  Mode().RowPacksIndex = 7;
  EXPECT_EQ(Run(3, 10), "RowPack0(Clone)");
  EXPECT_EQ(Mode().RowPacksIndex, 1);
}

TEST_F(OfferChainTest, TheStorePagePopupsOpenOnlyTheirOwnPagesAndStayOpen) {
  Build({});
  struct Case {
    engine::Template popup;
    const char* button;
    std::string_view page;
  };
  const Case cases[] = {{home::MakeAdvertisementPopup(), "Card/OpenBTN", home::kOtherGameStorePage}};
  for (const Case& c : cases) {
    calls_.urls.clear();
    engine::Object& popup = World().Instantiate(c.popup, &Canvas());
    H().StepFrames(1);
    Click(popup, c.button);
    Click(popup, c.button);
    H().StepFrames(1);
    EXPECT_EQ(calls_.urls, (std::vector<std::string>{std::string(c.page), std::string(c.page)}));
    EXPECT_EQ(Popup(), &popup) << "the popup stays";
    Click(popup, "Card/CloseBTN");
    H().StepFrames(1);
    EXPECT_EQ(Popup(), nullptr);
  }
}

TEST_F(OfferChainTest, TheRatePopupOpensThisGamesPageAndCloses) {
  Build({});
  auto& homeButton = Main().AddComponent<engine::Button>();
  home::HomeButtons(false);  // as the rate prompt leaves them
  engine::Object& popup = World().Instantiate(home::MakeRatePanel(), &Canvas());
  H().StepFrames(1);
  Click(popup, "Card/RateBTN");
  H().StepFrames(1);
  EXPECT_EQ(calls_.urls, (std::vector<std::string>{std::string(home::kThisGameStorePage)}));
  EXPECT_EQ(Popup(), nullptr) << "the popup is closed";
  EXPECT_TRUE(homeButton.interactable) << "the home's buttons are on again";
}

}  // namespace
}  // namespace shop_test
