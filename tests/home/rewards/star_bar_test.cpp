// The star bar after a won level: the count-up of the gold just won, a
// progress box at each target, and what is left counted up after the claim.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/random.h"
#include "home/rewards/decor_progress_bar.h"
#include "home/footer_controller.h"
#include "tests/home/home_fixture.h"
#include "tests/state/saved_file.h"

namespace home_test {
namespace {

class StarBarTest : public HomeTest {
 protected:
  [[nodiscard]] std::string Bar() { return TextOf(Home().AwardText); }
  [[nodiscard]] float Fill() { return Home().AwardProgressBar->FillAmount(); }
  // Every draw takes its first choice: the progress box gives a magnet.
  engine::Random::ScopedSource firstChoice_{std::make_unique<ScriptedInts>()};
};

TEST_F(StarBarTest, GoldBelowTheTargetCountsUpAndTheButtonsComeBack) {
  StartWith([](state::GameMode& m) { m.Level = 3; });
  ASSERT_EQ(Bar(), "0/250");
  ReturnHome(30);
  Seconds(1.1);
  EXPECT_FALSE(ButtonsOn()) << "the flow switches the buttons off";
  EXPECT_EQ(TextOf(scene_.starBar->StarText), "30");
  EXPECT_NEAR(Fill(), 0, 0.01f) << "the fill starts from the gold before the win";
  Seconds(2);
  EXPECT_EQ(Bar(), "30/250");
  EXPECT_NEAR(Fill(), 30.0f / 250.0f, 0.01f);
  EXPECT_TRUE(ButtonsOn());
  EXPECT_FALSE(IsOpen("ProgressBox"));
  EXPECT_EQ(home::DecorPanel::ReachedGold, 0) << "handed to the bar";
}

TEST_F(StarBarTest, TheGoldBeingAddedShowsUnderTheStarOnlyWhileTheBarCounts) {
  StartWith([](state::GameMode& m) { m.Level = 3; });
  EXPECT_EQ(TextOf(scene_.starBar->StarText), "") << "a fresh start shows no number";
  ReturnHome(30);
  Seconds(1.1);
  EXPECT_EQ(TextOf(scene_.starBar->StarText), "30");
  Seconds(2);
  EXPECT_EQ(Bar(), "30/250");
  EXPECT_EQ(TextOf(scene_.starBar->StarText), "") << "as after a fresh start";
  // A count cut short by leaving the home leaves nothing either.
  ReturnHome(20);
  Seconds(1.1);
  EXPECT_EQ(TextOf(scene_.starBar->StarText), "20");
  scene_.canvas->SetActive(false);
  Frames(1);
  scene_.canvas->SetActive(true);
  Frames(1);
  EXPECT_NE(TextOf(scene_.starBar->StarText), "20");
}

TEST_F(StarBarTest, ReachingTheTargetOpensTheBoxAndTheClaimTakesTheTargetOffWithThePrize) {
  StartWith([](state::GameMode& m) {
    m.Level = 3;
    m.Gold = 200;
  });
  ASSERT_EQ(Bar(), "200/250");
  const int magnets = Mode().Magnet;
  ReturnHome(100);
  Seconds(1.2);
  EXPECT_EQ(TextOf(scene_.starBar->StarText), "100");
  EXPECT_NEAR(Fill(), 200.0f / 250.0f, 0.01f);
  ASSERT_TRUE(harness_->StepUntil([this] { return IsOpen("ProgressBox"); }, 300));
  EXPECT_EQ(Bar(), "250/250");
  // Until the claim the box is still owed: nothing has been taken yet.
  EXPECT_EQ(Mode().DecorProgressIndex, 0);
  EXPECT_EQ(Mode().Gold, 300);
  EXPECT_FALSE(ButtonsOn());

  Claim("ProgressBox");
  EXPECT_EQ(Mode().DecorProgressIndex, 1);
  EXPECT_EQ(Mode().Gold, 50);
  EXPECT_EQ(Mode().Magnet, magnets + 1);
  EXPECT_EQ(Bar(), "0/650");
  Seconds(4);
  EXPECT_FALSE(IsOpen("ProgressBox"));
  EXPECT_EQ(Bar(), "50/650");
  EXPECT_TRUE(ButtonsOn());

  Start();  // all of it was saved at the claim
  EXPECT_EQ(Mode().DecorProgressIndex, 1);
  EXPECT_EQ(Mode().Gold, 50);
  EXPECT_EQ(Mode().Magnet, magnets + 1);
}

TEST_F(StarBarTest, AStartWithTheGoldAtTheTargetCatchesUpAndOpensTheBox) {
  // The app ended with the box due (or open): the next start opens it, once.
  StartWith([](state::GameMode& m) {
    m.Level = 3;
    m.Gold = 250;
  });
  ASSERT_TRUE(harness_->StepUntil([this] { return IsOpen("ProgressBox"); }, 300));
  const int magnets = Mode().Magnet;
  Start();  // quit with the box open
  ASSERT_TRUE(harness_->StepUntil([this] { return IsOpen("ProgressBox"); }, 300));
  EXPECT_EQ(Mode().Magnet, magnets) << "nothing granted before the claim";
  Claim("ProgressBox");
  EXPECT_EQ(Mode().Magnet, magnets + 1);
  EXPECT_EQ(Mode().DecorProgressIndex, 1);
  ASSERT_TRUE(harness_->StepUntil([this] { return ButtonsOn(); }, 400));
  Start();
  EXPECT_FALSE(IsOpen("ProgressBox"));
  EXPECT_EQ(Mode().Magnet, magnets + 1);
}

TEST_F(StarBarTest, PastTheLastTargetTheBarStaysFullAndOpensNothing) {
  StartWith([](state::GameMode& m) {
    m.Level = 40;
    m.DecorProgressIndex = 12;
    m.Gold = 500;
    m.isRated = true;  // the once-only rate prompt would switch the buttons off
  });
  EXPECT_EQ(Bar(), "200000/200000");
  EXPECT_NEAR(Fill(), 1, 0.001f);
  EXPECT_TRUE(ButtonsOn());
  ReturnHome(100);
  Seconds(4);
  EXPECT_FALSE(IsOpen("ProgressBox"));
  EXPECT_TRUE(ButtonsOn());
  EXPECT_EQ(Mode().DecorProgressIndex, 12);
  EXPECT_EQ(Bar(), "200000/200000");
}

TEST_F(StarBarTest, AFlowCutShortByATabSwitchIsFinishedAtTheNextShow) {
  StartWith([](state::GameMode& m) { m.Level = 3; });
  home::FooterController& footer = *scene_.footer;
  ReturnHome(30);
  Seconds(0.5);
  footer.ChooseNewPanel(home::kShopTab);  // the way home opened the shop
  Seconds(2);
  footer.ChooseNewPanel(home::kHomeTab);
  Seconds(4);
  EXPECT_EQ(Bar(), "30/250");
  EXPECT_EQ(home::DecorPanel::ReachedGold, 0);
  EXPECT_TRUE(ButtonsOn());

  // A count-up that reaches the target, cut short: the box opens on return.
  ReturnHome(230);
  Seconds(1.3);
  footer.ChooseNewPanel(home::kShopTab);
  Seconds(0.5);
  footer.ChooseNewPanel(home::kHomeTab);
  ASSERT_TRUE(harness_->StepUntil([this] { return IsOpen("ProgressBox"); }, 400));
  Claim("ProgressBox");
  ASSERT_TRUE(harness_->StepUntil([this] { return ButtonsOn(); }, 400));
  EXPECT_EQ(Bar(), "10/650");
}

// A win brought home: the boxes it opens, one after another as each is
// claimed, and where the bar ends, in memory and in the save file.
constexpr int kTargets[12] = {250, 650, 900, 1200, 2200, 4500, 6500, 7000, 8000, 10000, 15000, 200000};
struct Win {
  const char* name;
  int gold, index;   // before the win
  int earlier;       // gold of a win played on without going home
  int won;           // gold of the win just brought home
  int boxes;         // progress boxes opened and claimed
  const char* bar;   // the bar at the end
  int goldAfter, indexAfter;
};
void PrintTo(const Win& w, std::ostream* os) { *os << w.name; }
class StarBarWinTest : public StarBarTest, public ::testing::WithParamInterface<Win> {};

TEST_P(StarBarWinTest, TheWinOpensItsBoxesAndTheBarEndsOnTheRest) {
  const Win& w = GetParam();
  StartWith([&w](state::GameMode& m) {
    m.Level = 40;
    m.Gold = w.gold;
    m.DecorProgressIndex = w.index;
    m.isRated = true;  // the once-only rate prompt would switch the buttons off
  });
  const int magnets = Mode().Magnet;
  Mode().Gold += w.earlier;
  home::DecorPanel::ReachedGold += w.earlier;
  ReturnHome(w.won);
  for (int box = 0; box < w.boxes; ++box) {
    SCOPED_TRACE("box " + std::to_string(box));
    ASSERT_TRUE(harness_->StepUntil([this] { return IsOpen("ProgressBox"); }, 400));
    const int target = kTargets[w.index + box];
    EXPECT_EQ(Bar(), std::to_string(target) + "/" + std::to_string(target));
    EXPECT_FALSE(ButtonsOn());
    Claim("ProgressBox");
    ASSERT_TRUE(harness_->StepUntil([this] { return !IsOpen("ProgressBox"); }, 600));
  }
  Seconds(4);  // the rest counted up
  EXPECT_TRUE(ButtonsOn());
  EXPECT_FALSE(IsOpen("ProgressBox")) << "no box beyond the ones due";
  EXPECT_EQ(Bar(), w.bar);
  EXPECT_EQ(Mode().Gold, w.goldAfter);
  EXPECT_EQ(Mode().DecorProgressIndex, w.indexAfter);
  EXPECT_EQ(Mode().Magnet, magnets + w.boxes) << "each box gave its first prize, a magnet";
  EXPECT_EQ(home::DecorPanel::ReachedGold, 0) << "handed to the bar";
  if (w.boxes > 0) {
    const nlohmann::json saved = state_test::SavedRecord();
    EXPECT_EQ(saved["Gold"], w.goldAfter);
    EXPECT_EQ(saved["DecorProgressIndex"], w.indexAfter);
    EXPECT_EQ(saved["Magnet"], magnets + w.boxes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Wins, StarBarWinTest,
    ::testing::Values(Win{"below the target", 0, 0, 0, 30, 0, "30/250", 30, 0},
                      Win{"two wins in a row counted together", 0, 0, 20, 40, 0, "60/250", 60, 0},
                      Win{"exactly at the target", 0, 0, 0, 250, 1, "0/650", 0, 1},
                      Win{"across two targets", 0, 0, 0, 250 + 650 + 10, 2, "10/900", 10, 2},
                      Win{"from part way to the sixth target", 4400, 5, 0, 200, 1, "100/6500", 100, 6},
                      Win{"to the last target", 14990, 10, 0, 20, 1, "10/200000", 10, 11},
                      Win{"past the last target", 500, 12, 0, 100, 0, "200000/200000", 600, 12}));

}  // namespace
}  // namespace home_test
